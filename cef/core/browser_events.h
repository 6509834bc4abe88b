#ifndef CEF_CORE_BROWSER_EVENTS_H_
#define CEF_CORE_BROWSER_EVENTS_H_

#include "cef/core/load_failure.h"
#include "include/cef_base.h"

namespace cef_core {

// What a page asked for when it opened a new window. A backend derives its
// own kind from it to keep what its engine needs to hand the new page to
// the window made for it.
struct PopupRequest {
  virtual ~PopupRequest() = default;

  CefString target_url;
  cef_window_open_disposition_t disposition = WOD_UNKNOWN;
  bool user_gesture = false;
  CefPopupFeatures features;
};

// The one way up from a view: what the engine and the window did, in the
// view's words. The core makes one per browser and hands it to the view it
// asks the backend for; it alone decides what the client hears (nothing
// once the browser is closing) and what the close tracker does. Valid for
// the view's whole life; every call comes on the UI thread.
class BrowserEvents {
 public:
  virtual ~BrowserEvents() = default;

  // The main frame's loads, in the order the engine makes them; failures of
  // sub-frames too, where the engine lets the view see them.
  virtual void LoadingStateChanged(bool is_loading,
                                   bool can_go_back,
                                   bool can_go_forward) = 0;
  virtual void LoadStarted() = 0;
  virtual void LoadEnded(int http_status) = 0;
  virtual void LoadFailed(const LoadFailure& failure) = 0;

  virtual void TitleChanged(const CefString& title) = 0;
  virtual void AddressChanged(const CefString& url) = 0;
  // True when the client took the message, so the view prints nothing.
  virtual bool ConsoleMessage(const CefString& message,
                              const CefString& source,
                              int line) = 0;

  // The user, or the window manager for them, asked to close the window.
  virtual void CloseAsked() = 0;
  // The engine closed the window because the page called window.close().
  virtual void PageAskedToClose() = 0;
  // The engine closed the window for the close request the page was
  // handed: the page agreed, had nothing to ask, or the engine went on
  // without its answer.
  virtual void PageAgreedToClose() = 0;
  // The user answered the page's leave-page prompt with "stay".
  virtual void PageRefusedToClose() = 0;
  // The hang timer the core started ran out.
  virtual void HangTimerFired() = 0;
  // A page dialog is going up; |leave_page_prompt| for the engine's own
  // prompt. False when the dialog is to be answered at once with cancel,
  // unseen, with no DialogReturned after it.
  virtual bool DialogOpened(bool leave_page_prompt) = 0;
  // A dialog returned, and the engine has the answer.
  virtual void DialogReturned() = 0;

  // The page asked for a new window. When the client lets it open, the
  // backend is asked for the window with |request| while this runs.
  virtual void PopupRequested(PopupRequest& request) = 0;

  // The window went without the core asking: the browser goes with it,
  // without asking the page or the client.
  virtual void WindowGone() = 0;
};

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_EVENTS_H_
