#include "cef/core/browser_event_dispatch.h"

#include <memory>
#include <utility>

#include "cef/core/browser_record.h"
#include "cef/core/browser_registry.h"
#include "cef/core/browser_wrappers.h"

namespace cef_core {

BrowserRecordPtr BrowserEventDispatch::Record() const {
  return registry_.Live(browser_id_);
}

template <class Handler>
CefRefPtr<Handler> BrowserEventDispatch::HandlerToTell(
    CefRefPtr<Handler> (CefClient::*getter)()) {
  if (close_.closing_or_closed())
    return nullptr;
  return client_.HandlerOf(getter);
}

void BrowserEventDispatch::PostCloseEvent(
    std::function<void(CloseTracker&)> event) {
  if (!view_.alive())
    return;
  // The task keeps the browser, and with it its tracker.
  BrowserRecordPtr record = Record();
  registry_.Post(
      [record, event = std::move(event)] { event(record->close()); });
}

void BrowserEventDispatch::CloseRequested(bool force) {
  PostCloseEvent([force](CloseTracker& close) { close.CloseRequested(force); });
}

void BrowserEventDispatch::LoadingStateChanged(bool is_loading,
                                               bool can_go_back,
                                               bool can_go_forward) {
  if (auto handler = HandlerToTell(&CefClient::GetLoadHandler)) {
    handler->OnLoadingStateChange(WrapBrowser(Record()), is_loading,
                                  can_go_back, can_go_forward);
  }
}

void BrowserEventDispatch::LoadStarted() {
  if (auto handler = HandlerToTell(&CefClient::GetLoadHandler)) {
    const BrowserRecordPtr record = Record();
    handler->OnLoadStart(WrapBrowser(record), WrapMainFrame(record));
  }
}

void BrowserEventDispatch::LoadEnded(int http_status) {
  if (auto handler = HandlerToTell(&CefClient::GetLoadHandler)) {
    const BrowserRecordPtr record = Record();
    handler->OnLoadEnd(WrapBrowser(record), WrapMainFrame(record), http_status);
  }
}

void BrowserEventDispatch::LoadFailed(const LoadFailure& failure) {
  if (auto handler = HandlerToTell(&CefClient::GetLoadHandler)) {
    const BrowserRecordPtr record = Record();
    handler->OnLoadError(WrapBrowser(record), WrapFrame(record, failure.frame),
                         failure.error_code, failure.error_name,
                         failure.failed_url);
  }
}

void BrowserEventDispatch::TitleChanged(const CefString& title) {
  if (auto handler = HandlerToTell(&CefClient::GetDisplayHandler))
    handler->OnTitleChange(WrapBrowser(Record()), title);
}

void BrowserEventDispatch::AddressChanged(const CefString& url) {
  if (auto handler = HandlerToTell(&CefClient::GetDisplayHandler)) {
    const BrowserRecordPtr record = Record();
    handler->OnAddressChange(WrapBrowser(record), WrapMainFrame(record), url);
  }
}

bool BrowserEventDispatch::ConsoleMessage(const CefString& message,
                                          const CefString& source,
                                          int line) {
  auto handler = HandlerToTell(&CefClient::GetDisplayHandler);
  return handler && handler->OnConsoleMessage(WrapBrowser(Record()), message,
                                              source, line);
}

void BrowserEventDispatch::CloseAsked() {
  CloseRequested(/*force=*/false);
}

void BrowserEventDispatch::PageAskedToClose() {
  PostCloseEvent([](CloseTracker& close) { close.PageAskedToClose(); });
}

void BrowserEventDispatch::PageAgreedToClose() {
  PostCloseEvent([](CloseTracker& close) { close.PageAgreed(); });
}

void BrowserEventDispatch::PageRefusedToClose() {
  PostCloseEvent([](CloseTracker& close) { close.PageRefused(); });
}

void BrowserEventDispatch::HangTimerFired() {
  PostCloseEvent([](CloseTracker& close) { close.HangTimeout(); });
}

bool BrowserEventDispatch::DialogOpened(bool leave_page_prompt) {
  return !view_.alive() || registry_.DialogOpened(Record(), leave_page_prompt);
}

void BrowserEventDispatch::DialogReturned() {
  if (!view_.alive())
    return;
  // The engine gets the answer once the view's call returns; only then
  // may the window go.
  BrowserRecordPtr record = Record();
  BrowserRegistry* registry = &registry_;
  registry_.Post([registry, record] { registry->DialogReturned(record); });
}

void BrowserEventDispatch::PopupRequested(PopupRequest& request) {
  if (view_.alive())
    registry_.OpenPopup(Record(), request);
}

void BrowserEventDispatch::WindowGone() {
  if (!view_.alive())
    return;
  std::weak_ptr<BrowserRecord> weak = Record();
  BrowserRegistry* registry = &registry_;
  registry_.Post([weak, registry] {
    BrowserRecordPtr record = weak.lock();
    // The registry outlives every view.
    if (record && record->view().alive())
      registry->End(record, BrowserEnd::kWindowGone);
  });
}

}  // namespace cef_core
