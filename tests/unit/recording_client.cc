/*
 * Answers the core's client callbacks by adding a line to the same log the recording backend
 * writes, so a test can check the order of calls across both sides. The client serves as its own
 * display, life span and load handler, which brings all of these callbacks to one object. Browsers
 * and failing frames it is handed are kept for the test to use afterwards.
 */
#include "tests/unit/recording_client.h"

#include "include/cef_browser.h"
#include "tests/unit/recording_backend.h"

namespace ravelune_test {

CefRefPtr<CefDisplayHandler> RecordingClient::GetDisplayHandler() {
  return this;
}

CefRefPtr<CefLifeSpanHandler> RecordingClient::GetLifeSpanHandler() {
  return this;
}

CefRefPtr<CefLoadHandler> RecordingClient::GetLoadHandler() {
  return this;
}

void RecordingClient::OnTitleChange(CefRefPtr<CefBrowser> browser,
                                    const CefString& title) {
  Log("OnTitleChange", browser, title.ToString());
}

bool RecordingClient::OnBeforePopup(CefRefPtr<CefBrowser> browser,
                                    CefRefPtr<CefFrame> frame,
                                    const CefString& target_url,
                                    const CefString& target_frame_name,
                                    WindowOpenDisposition target_disposition,
                                    bool user_gesture,
                                    const CefPopupFeatures& popup_features,
                                    CefWindowInfo& window_info,
                                    CefRefPtr<CefClient>& client,
                                    CefBrowserSettings& settings,
                                    bool* no_javascript_access) {
  Log("OnBeforePopup", browser);
  // True cancels the pop-up. The window info, client and settings are left as they came in.
  return cancel_popups;
}

void RecordingClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  Log("OnAfterCreated", browser);
  // This reference is held past OnBeforeClose, which does not remove it, so a test that needs the
  // browser released must clear the list itself.
  browsers.push_back(browser);
}

bool RecordingClient::DoClose(CefRefPtr<CefBrowser> browser) {
  Log("DoClose", browser);
  // True stops the default close handling and false lets it go on.
  return keep_open;
}

void RecordingClient::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  Log("OnBeforeClose", browser);
}

void RecordingClient::OnLoadError(CefRefPtr<CefBrowser> browser,
                                  CefRefPtr<CefFrame> frame,
                                  ErrorCode error_code,
                                  const CefString& error_text,
                                  const CefString& failed_url) {
  // Holding the frame lets a test use it after the callback has returned.
  failed_frames.push_back(frame);
  Log("OnLoadError", browser,
      std::string(frame->IsMain() ? "main " : "sub ") +
          std::to_string(frame->GetIdentifier()) + " " +
          frame->GetURL().ToString() + " " + std::to_string(error_code) + " " +
          error_text.ToString() + " " + failed_url.ToString());
}

void RecordingClient::Log(const std::string& call,
                          const CefRefPtr<CefBrowser>& browser,
                          const std::string& told) {
  std::string entry = call + " " + std::to_string(browser->GetIdentifier());
  // Calls with nothing to tell end at the browser's id, without a trailing space: an empty title
  // in browser 1 gives "OnTitleChange 1".
  if (!told.empty())
    entry += " " + told;
  RecordingPlatform::Get().log.push_back(entry);
}

}  // namespace ravelune_test
