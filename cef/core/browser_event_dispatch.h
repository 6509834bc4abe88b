#ifndef CEF_CORE_BROWSER_EVENT_DISPATCH_H_
#define CEF_CORE_BROWSER_EVENT_DISPATCH_H_

#include <functional>
#include <memory>

#include "cef/core/browser_events.h"
#include "cef/core/browser_view_owner.h"
#include "cef/core/client_side.h"
#include "cef/core/close_tracker.h"
#include "include/cef_client.h"

namespace cef_core {

class BrowserRecord;
class BrowserRegistry;

// Turns one browser's view events into the client's callbacks and the
// close tracker's events. The client hears nothing once the browser is
// closing or has no client any more; the registry is asked only while the
// view is there, as it outlives every view but not every browser. It names
// its browser to the registry by id, as the registry alone holds the
// browsers.
class BrowserEventDispatch : public BrowserEvents {
 public:
  BrowserEventDispatch(BrowserViewOwner& view,
                       ClientSide& client,
                       CloseTracker& close,
                       BrowserRegistry& registry,
                       int browser_id)
      : view_(view),
        client_(client),
        close_(close),
        registry_(registry),
        browser_id_(browser_id) {}

  // The user or the client asked for a close; |force| skips the page.
  void CloseRequested(bool force);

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
  // This browser as the registry holds it: asked only while the view is
  // there or the client may be told, which is only while it is live.
  std::shared_ptr<BrowserRecord> Record() const;
  // The client's handler that |getter| answers, or null when the client
  // may not be told.
  template <class Handler>
  CefRefPtr<Handler> HandlerToTell(CefRefPtr<Handler> (CefClient::*getter)());
  // Hands |event| to the close tracker once control is back in the event
  // loop: a window cannot go from inside its own page's notification, its
  // close event or a client's callback. Nothing happens once the view is
  // gone.
  void PostCloseEvent(std::function<void(CloseTracker&)> event);

  BrowserViewOwner& view_;
  ClientSide& client_;
  CloseTracker& close_;
  BrowserRegistry& registry_;
  const int browser_id_;
};

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_EVENT_DISPATCH_H_
