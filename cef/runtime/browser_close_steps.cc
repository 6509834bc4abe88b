/*
 * Carries out the steps of closing one browser, using what its record holds: the window for the
 * page and its dialogs, the client for its say, the runtime context for the final destruction.
 * Steps that need the window do nothing once the record has none. News for the close tracker goes
 * through PostCloseEvent, which delivers it from the event loop.
 */
#include "browser_close_steps.h"

#include <QCoreApplication>
#include <QTimer>

#include "browser_record.h"
#include "browser_window.h"
#include "browser_wrappers.h"
#include "runtime_context.h"

namespace cef_runtime {

void BrowserCloseSteps::AskPage() {
  if (record_.window)
    record_.window->RequestPageClose();
}

void BrowserCloseSteps::StartHangTimer() {
  if (record_.window)
    record_.window->StartHangTimer();
}

void BrowserCloseSteps::StopHangTimer() {
  if (record_.window)
    record_.window->StopHangTimer();
}

// Without a client or a life span handler nobody objects, so the answer is false and the close may
// go on.
bool BrowserCloseSteps::ClientKeepsOpen() {
  CefRefPtr<CefLifeSpanHandler> handler =
      record_.client ? record_.client->GetLifeSpanHandler() : nullptr;
  return handler && handler->DoClose(WrapBrowser(record_.shared_from_this()));
}

void BrowserCloseSteps::HideWindow() {
  if (record_.window)
    record_.window->hide();
}

void BrowserCloseSteps::CancelDialogs() {
  if (record_.window)
    record_.window->CancelDialogs();
}

void BrowserCloseSteps::SettleStay() {
  if (!record_.window)
    return;
  // Held weakly so that a page slow to catch up does not keep the record alive; if it is gone by
  // then, nothing is posted.
  std::weak_ptr<BrowserRecord> weak = record_.shared_from_this();
  record_.window->WhenPageCaughtUp([weak] {
    if (std::shared_ptr<BrowserRecord> record = weak.lock())
      PostCloseEvent(record, [](CloseTracker& close) { close.StaySettled(); });
  });
}

void BrowserCloseSteps::DestroyWindow() {
  if (RuntimeContext* context = RuntimeContext::Get())
    context->DestroyBrowser(record_.shared_from_this());
}

void PostCloseEvent(const std::shared_ptr<BrowserRecord>& record,
                    std::function<void(CloseTracker&)> event) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application)
    return;
  // The zero timer runs |event| after the caller has returned, never inside its call. The captured
  // |record| keeps the tracker alive until then.
  QTimer::singleShot(0, application, [record, event = std::move(event)] {
    event(record->close);
  });
}

}  // namespace cef_runtime
