#ifndef TESTS_UNIT_RECORDING_CLIENT_H_
#define TESTS_UNIT_RECORDING_CLIENT_H_

#include <string>
#include <vector>

#include "include/cef_client.h"
#include "include/cef_display_handler.h"
#include "include/cef_life_span_handler.h"
#include "include/cef_load_handler.h"

namespace ravelune_test {

// A client that logs each call it gets into the recording platform's log,
// in order with what the platform was asked, as "<call> <browser id>" and
// what the call was told. It keeps the browsers and the failing frames it
// was given, and answers DoClose and OnBeforePopup as the test scripts.
class RecordingClient : public CefClient,
                        public CefDisplayHandler,
                        public CefLifeSpanHandler,
                        public CefLoadHandler {
 public:
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override;
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override;
  CefRefPtr<CefLoadHandler> GetLoadHandler() override;

  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override;

  bool OnBeforePopup(CefRefPtr<CefBrowser> browser,
                     CefRefPtr<CefFrame> frame,
                     const CefString& target_url,
                     const CefString& target_frame_name,
                     WindowOpenDisposition target_disposition,
                     bool user_gesture,
                     const CefPopupFeatures& popup_features,
                     CefWindowInfo& window_info,
                     CefRefPtr<CefClient>& client,
                     CefBrowserSettings& settings,
                     bool* no_javascript_access) override;
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  // Logged with what the frame says of itself: "main" or "sub", its
  // identifier and its address; then the code, the text and the address
  // that failed.
  void OnLoadError(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame,
                   ErrorCode error_code,
                   const CefString& error_text,
                   const CefString& failed_url) override;

  std::vector<CefRefPtr<CefBrowser>> browsers;
  std::vector<CefRefPtr<CefFrame>> failed_frames;
  bool keep_open = false;
  bool cancel_popups = false;

 private:
  static void Log(const std::string& call,
                  const CefRefPtr<CefBrowser>& browser,
                  const std::string& told = std::string());

  IMPLEMENT_REFCOUNTING(RecordingClient);
};

}  // namespace ravelune_test

#endif  // TESTS_UNIT_RECORDING_CLIENT_H_
