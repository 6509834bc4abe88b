// The engine API's free functions and statics, the same on every platform.
// This is the one place that holds the run's state; everything below it is
// handed what it needs.

#include <memory>
#include <utility>

#include "browser_registry.h"
#include "cef_app.h"
#include "cef_browser.h"
#include "cef_command_line.h"
#include "command_line.h"
#include "runtime_backend.h"

namespace {

using cef_runtime::BrowserRegistry;
using cef_runtime::CommandLine;
using cef_runtime::RuntimeBackend;

// The browser process's state between CefInitialize and CefShutdown.
class Runtime {
 public:
  Runtime(CefRefPtr<CefApp> app,
          CefRefPtr<CommandLine> command_line,
          std::unique_ptr<RuntimeBackend> backend)
      : app_(std::move(app)),
        command_line_(std::move(command_line)),
        backend_(std::move(backend)),
        browsers_(*backend_) {}

  ~Runtime() {
    // Pages before the platform that shows them.
    if (browsers_.Shutdown())
      backend_->ViewsDestroyedAtShutdown();
    backend_.reset();
    app_ = nullptr;
  }

  bool Start(const CefSettings& settings) {
    return backend_->Start(settings, *command_line_);
  }

  CefRefPtr<CommandLine> command_line() const { return command_line_; }
  BrowserRegistry& browsers() { return browsers_; }
  RuntimeBackend& backend() { return *backend_; }

  // Returns at once when Quit came first.
  void Run() {
    if (loop_state_ == LoopState::kQuitBeforeRun) {
      loop_state_ = LoopState::kIdle;
      return;
    }
    loop_state_ = LoopState::kRunning;
    backend_->RunLoop();
    loop_state_ = LoopState::kIdle;
  }

  void Quit() {
    // A quit asked for while no loop runs is kept for the next Run. Once
    // every browser has closed, their pages' last requests may still be on
    // their way; with browsers left, the client ends the run without them.
    if (loop_state_ == LoopState::kRunning)
      backend_->QuitLoop(/*after_closed_pages=*/browsers_.empty());
    else
      loop_state_ = LoopState::kQuitBeforeRun;
  }

 private:
  CefRefPtr<CefApp> app_;
  CefRefPtr<CommandLine> command_line_;
  std::unique_ptr<RuntimeBackend> backend_;
  BrowserRegistry browsers_;
  enum class LoopState { kIdle, kRunning, kQuitBeforeRun };
  LoopState loop_state_ = LoopState::kIdle;
};

std::unique_ptr<Runtime>& TheRuntime() {
  static std::unique_ptr<Runtime> runtime;
  return runtime;
}

}  // namespace

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  CefRefPtr<CommandLine> command_line = cef_runtime::ReadCommandLine(args);
  // The engine launches every sub-process with its role as --type=.
  if (!command_line->GetSwitchValue("type").empty())
    return cef_runtime::RunSubprocess(args);
  return cef_runtime::AnswerWithoutStarting(*command_line);
}

bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  if (TheRuntime())
    return false;
  CefRefPtr<CommandLine> command_line = cef_runtime::ReadCommandLine(args);
  std::unique_ptr<RuntimeBackend> backend = cef_runtime::CreateRuntimeBackend(
      args, settings, command_line->GetProgram().ToString());
  if (!backend)
    return false;
  if (application)
    application->OnBeforeCommandLineProcessing(CefString(), command_line);
  auto runtime =
      std::make_unique<Runtime>(application, command_line, std::move(backend));
  if (!runtime->Start(settings))
    return false;
  TheRuntime() = std::move(runtime);
  if (application) {
    if (CefRefPtr<CefBrowserProcessHandler> handler =
            application->GetBrowserProcessHandler()) {
      handler->OnContextInitialized();
    }
  }
  return true;
}

void CefRunMessageLoop() {
  if (TheRuntime())
    TheRuntime()->Run();
}

void CefQuitMessageLoop() {
  if (TheRuntime())
    TheRuntime()->Quit();
}

void CefShutdown() {
  // Taken out first: while it tears down, the API sees no runtime.
  std::unique_ptr<Runtime> runtime = std::move(TheRuntime());
  runtime.reset();
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  return TheRuntime() ? TheRuntime()->command_line() : nullptr;
}

bool CefBrowserHost::CreateBrowser(
    const CefWindowInfo& window_info,
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefRequestContext> request_context) {
  if (!TheRuntime())
    return false;
  BrowserRegistry& browsers = TheRuntime()->browsers();
  const std::string address = url.ToString();
  browsers.Post([&browsers, window_info, client, address, settings] {
    browsers.Create(window_info, client, address, settings);
  });
  return true;
}
