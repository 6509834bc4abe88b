#include "cef/core/browser_close_steps.h"

#include "cef/core/browser_record.h"
#include "cef/core/browser_registry.h"
#include "cef/core/browser_wrappers.h"

namespace cef_core {

void BrowserCloseSteps::AskPage() {
  if (record_.view)
    record_.view->RequestPageClose();
}

void BrowserCloseSteps::StartHangTimer() {
  if (record_.view)
    record_.view->StartHangTimer();
}

void BrowserCloseSteps::StopHangTimer() {
  if (record_.view)
    record_.view->StopHangTimer();
}

bool BrowserCloseSteps::ClientKeepsOpen() {
  CefRefPtr<CefLifeSpanHandler> handler =
      record_.client ? record_.client->GetLifeSpanHandler() : nullptr;
  return handler && handler->DoClose(WrapBrowser(record_.shared_from_this()));
}

void BrowserCloseSteps::HideWindow() {
  if (record_.view)
    record_.view->Hide();
}

void BrowserCloseSteps::CancelDialogs() {
  if (record_.view)
    record_.view->CancelDialogs();
}

void BrowserCloseSteps::DestroyWindow() {
  if (record_.view)
    record_.registry->Destroy(record_.shared_from_this());
}

bool BrowserCloseSteps::EngineHeld() const {
  return record_.registry->has_open_dialogs();
}

void PostCloseEvent(const std::shared_ptr<BrowserRecord>& record,
                    std::function<void(CloseTracker&)> event) {
  if (!record->view)
    return;
  record->registry->Post(
      [record, event = std::move(event)] { event(record->close); });
}

}  // namespace cef_core
