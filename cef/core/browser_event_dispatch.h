#ifndef CEF_CORE_BROWSER_EVENT_DISPATCH_H_
#define CEF_CORE_BROWSER_EVENT_DISPATCH_H_

#include "cef/core/browser_events.h"
#include "include/cef_client.h"

namespace cef_core {

struct BrowserRecord;
class BrowserRegistry;

// Turns one browser's view events into the client's callbacks and the
// close tracker's events. The client hears nothing once the browser is
// closing or has no client any more.
class BrowserEventDispatch : public BrowserEvents {
 public:
  explicit BrowserEventDispatch(BrowserRecord& record) : record_(record) {}

  void LoadingStateChanged(bool is_loading,
                           bool can_go_back,
                           bool can_go_forward) override;
  void LoadStarted() override;
  void LoadEnded(int http_status) override;
  void LoadFailed(const LoadFailure& failure) override;
  void TitleChanged(const CefString& title) override;
  void AddressChanged(const CefString& url) override;
  bool ConsoleMessage(const CefString& message,
                      const CefString& source,
                      int line) override;
  void CloseAsked() override;
  void PageAskedToClose() override;
  void PageAgreedToClose() override;
  void PageRefusedToClose() override;
  void HangTimerFired() override;
  bool DialogOpened(bool leave_page_prompt) override;
  void DialogReturned() override;
  void PopupRequested(PopupRequest& request) override;
  void WindowGone() override;

 private:
  // The client's handler that |getter| answers, or null when the client
  // may not be told.
  template <class Handler>
  CefRefPtr<Handler> HandlerToTell(CefRefPtr<Handler> (CefClient::*getter)());
  // The browser's registry while its window is there, else null: a view
  // may still report as it goes, and the registry outlives every window
  // but not every record.
  BrowserRegistry* LiveRegistry();

  // The record owns this object.
  BrowserRecord& record_;
};

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_EVENT_DISPATCH_H_
