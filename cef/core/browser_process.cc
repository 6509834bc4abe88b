#include "cef/core/browser_process.h"

#include <utility>

#include "cef/core/check.h"

namespace cef_core {

BrowserProcess::BrowserProcess(CefRefPtr<CefApp> app,
                               CefRefPtr<CommandLine> command_line,
                               std::unique_ptr<Backend> backend)
    : app_(std::move(app)),
      command_line_(std::move(command_line)),
      backend_(std::move(backend)),
      browsers_(*backend_) {}

BrowserProcess::~BrowserProcess() {
  // Pages before the platform that shows them.
  if (browsers_.Shutdown())
    backend_->ViewsDestroyedAtShutdown();
  backend_.reset();
  app_ = nullptr;
}

bool BrowserProcess::Start(const CefSettings& settings) {
  return backend_->Start(settings, *command_line_, run_end_);
}

void BrowserProcess::Run() {
  // The backend's loop does not nest.
  RAVELUNE_CHECK(loop_state_ != LoopState::kRunning);
  if (loop_state_ == LoopState::kQuitBeforeRun) {
    loop_state_ = LoopState::kIdle;
    return;
  }
  loop_state_ = LoopState::kRunning;
  backend_->RunLoop();
  loop_state_ = LoopState::kIdle;
}

void BrowserProcess::Quit() {
  // A quit asked for while no loop runs is kept for the next Run. Once
  // every browser has closed, their pages' last requests may still be on
  // their way; with browsers left, the client ends the run without them.
  if (loop_state_ == LoopState::kRunning)
    backend_->QuitLoop(/*after_closed_pages=*/browsers_.empty());
  else
    loop_state_ = LoopState::kQuitBeforeRun;
}

}  // namespace cef_core
