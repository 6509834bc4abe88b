#include "cef/core/browser_event_dispatch.h"

#include <memory>

#include "cef/core/browser_record.h"
#include "cef/core/browser_registry.h"
#include "cef/core/browser_wrappers.h"

namespace cef_core {

template <class Handler>
CefRefPtr<Handler> BrowserEventDispatch::HandlerToTell(
    CefRefPtr<Handler> (CefClient::*getter)()) {
  if (!record_.client || record_.close.closing_or_closed())
    return nullptr;
  return (record_.client.get()->*getter)();
}

BrowserRegistry* BrowserEventDispatch::LiveRegistry() {
  return record_.view ? record_.registry : nullptr;
}

void BrowserEventDispatch::LoadingStateChanged(bool is_loading,
                                               bool can_go_back,
                                               bool can_go_forward) {
  if (auto handler = HandlerToTell(&CefClient::GetLoadHandler)) {
    handler->OnLoadingStateChange(WrapBrowser(record_.shared_from_this()),
                                  is_loading, can_go_back, can_go_forward);
  }
}

void BrowserEventDispatch::LoadStarted() {
  if (auto handler = HandlerToTell(&CefClient::GetLoadHandler)) {
    const BrowserRecordPtr record = record_.shared_from_this();
    handler->OnLoadStart(WrapBrowser(record), WrapMainFrame(record));
  }
}

void BrowserEventDispatch::LoadEnded(int http_status) {
  if (auto handler = HandlerToTell(&CefClient::GetLoadHandler)) {
    const BrowserRecordPtr record = record_.shared_from_this();
    handler->OnLoadEnd(WrapBrowser(record), WrapMainFrame(record), http_status);
  }
}

void BrowserEventDispatch::LoadFailed(const LoadFailure& failure) {
  if (auto handler = HandlerToTell(&CefClient::GetLoadHandler)) {
    const BrowserRecordPtr record = record_.shared_from_this();
    handler->OnLoadError(WrapBrowser(record), WrapFrame(record, failure.frame),
                         failure.error_code, failure.error_name,
                         failure.failed_url);
  }
}

void BrowserEventDispatch::TitleChanged(const CefString& title) {
  if (auto handler = HandlerToTell(&CefClient::GetDisplayHandler))
    handler->OnTitleChange(WrapBrowser(record_.shared_from_this()), title);
}

void BrowserEventDispatch::AddressChanged(const CefString& url) {
  if (auto handler = HandlerToTell(&CefClient::GetDisplayHandler)) {
    const BrowserRecordPtr record = record_.shared_from_this();
    handler->OnAddressChange(WrapBrowser(record), WrapMainFrame(record), url);
  }
}

bool BrowserEventDispatch::ConsoleMessage(const CefString& message,
                                          const CefString& source,
                                          int line) {
  auto handler = HandlerToTell(&CefClient::GetDisplayHandler);
  return handler &&
         handler->OnConsoleMessage(WrapBrowser(record_.shared_from_this()),
                                   message, source, line);
}

void BrowserEventDispatch::CloseAsked() {
  PostCloseEvent(record_.shared_from_this(), [](CloseTracker& close) {
    close.CloseRequested(/*force=*/false);
  });
}

void BrowserEventDispatch::PageAskedToClose() {
  PostCloseEvent(record_.shared_from_this(),
                 [](CloseTracker& close) { close.PageAskedToClose(); });
}

void BrowserEventDispatch::PageAgreedToClose() {
  PostCloseEvent(record_.shared_from_this(),
                 [](CloseTracker& close) { close.PageAgreed(); });
}

void BrowserEventDispatch::PageRefusedToClose() {
  PostCloseEvent(record_.shared_from_this(),
                 [](CloseTracker& close) { close.PageRefused(); });
}

void BrowserEventDispatch::HangTimerFired() {
  PostCloseEvent(record_.shared_from_this(),
                 [](CloseTracker& close) { close.HangTimeout(); });
}

bool BrowserEventDispatch::DialogOpened(bool leave_page_prompt) {
  BrowserRegistry* registry = LiveRegistry();
  return !registry ||
         registry->DialogOpened(record_.shared_from_this(), leave_page_prompt);
}

void BrowserEventDispatch::DialogReturned() {
  BrowserRegistry* registry = LiveRegistry();
  if (!registry)
    return;
  // The engine gets the answer once the view's call returns; only then
  // may the window go.
  BrowserRecordPtr record = record_.shared_from_this();
  registry->Post([record] { record->registry->DialogReturned(record); });
}

void BrowserEventDispatch::PopupRequested(PopupRequest& request) {
  if (BrowserRegistry* registry = LiveRegistry())
    registry->OpenPopup(record_.shared_from_this(), request);
}

void BrowserEventDispatch::WindowGone() {
  BrowserRegistry* registry = LiveRegistry();
  if (!registry)
    return;
  std::weak_ptr<BrowserRecord> weak = record_.shared_from_this();
  registry->Post([weak] {
    BrowserRecordPtr record = weak.lock();
    if (!record || !record->view)
      return;
    record->close.Shutdown();
    record->registry->Destroy(record);
  });
}

}  // namespace cef_core
