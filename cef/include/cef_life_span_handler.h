#ifndef CEF_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_
#define CEF_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"

class CefClient;

// Told about a browser's birth and death. Called on the UI thread. No
// window here runs a modal loop of its own, so nothing asks the client to
// run one.
class CefLifeSpanHandler : public virtual CefBase {
 public:
  typedef cef_window_open_disposition_t WindowOpenDisposition;

  // A page asked for a new window. Answer true to cancel it. Otherwise the
  // pop-up opens in its own top-level window, made from |window_info| and
  // |settings|, with |client| (the opener's unless changed here).
  virtual bool OnBeforePopup(CefRefPtr<CefBrowser> browser,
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
    return false;
  }

  virtual void OnAfterCreated(CefRefPtr<CefBrowser> browser) {}

  // The browser's window is about to close, after the page's unload
  // handlers have run. Answer false to let the engine close the window.
  virtual bool DoClose(CefRefPtr<CefBrowser> browser) { return false; }

  // Last call for a browser: its window is gone and it is about to be
  // destroyed. Release every reference to it here.
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) {}
};

#endif  // CEF_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_
