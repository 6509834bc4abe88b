#include "cef/core/browser_close_steps.h"

#include "cef/core/browser_registry.h"
#include "cef/core/browser_wrappers.h"

namespace cef_core {

void BrowserCloseSteps::AskPage() {
  view_.Call(&BrowserView::RequestPageClose);
}

void BrowserCloseSteps::StartHangTimer() {
  view_.Call(&BrowserView::StartHangTimer);
}

void BrowserCloseSteps::StopHangTimer() {
  view_.Call(&BrowserView::StopHangTimer);
}

bool BrowserCloseSteps::ClientKeepsOpen() {
  CefRefPtr<CefLifeSpanHandler> handler = client_.LifeSpanHandler();
  return handler && handler->DoClose(WrapBrowser(registry_.Live(browser_id_)));
}

void BrowserCloseSteps::HideWindow() {
  view_.Call(&BrowserView::Hide);
}

void BrowserCloseSteps::CancelDialogs() {
  view_.Call(&BrowserView::CancelDialogs);
}

void BrowserCloseSteps::DestroyWindow() {
  registry_.End(registry_.Live(browser_id_), BrowserEnd::kClosed);
}

bool BrowserCloseSteps::EngineHeld() const {
  return registry_.has_open_dialogs();
}

}  // namespace cef_core
