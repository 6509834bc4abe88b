#ifndef CEF_CORE_BROWSER_PROCESS_H_
#define CEF_CORE_BROWSER_PROCESS_H_

#include <memory>

#include "cef/core/backend.h"
#include "cef/core/browser_registry.h"
#include "cef/core/command_line.h"
#include "cef/core/run_end.h"
#include "include/cef_app.h"

namespace cef_core {

// The browser process's state between CefInitialize and CefShutdown: the
// application, the command line it had its say on, the backend and the
// browsers. The one place that holds the run's state; everything below it
// is handed what it needs.
class BrowserProcess {
 public:
  BrowserProcess(CefRefPtr<CefApp> app,
                 CefRefPtr<CommandLine> command_line,
                 std::unique_ptr<Backend> backend);
  BrowserProcess(const BrowserProcess&) = delete;
  BrowserProcess& operator=(const BrowserProcess&) = delete;
  ~BrowserProcess();

  bool Start(const CefSettings& settings);

  CefRefPtr<CommandLine> command_line() const { return command_line_; }
  BrowserRegistry& browsers() { return browsers_; }

  // Returns at once when Quit came first.
  void Run();
  void Quit();

 private:
  CefRefPtr<CefApp> app_;
  CefRefPtr<CommandLine> command_line_;
  std::unique_ptr<Backend> backend_;
  BrowserRegistry browsers_;
  RunEnd run_end_{browsers_};
  enum class LoopState { kIdle, kRunning, kQuitBeforeRun };
  LoopState loop_state_ = LoopState::kIdle;
};

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_PROCESS_H_
