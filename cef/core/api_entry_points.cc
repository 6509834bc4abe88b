// The engine API's free functions and statics, the same on every platform,
// over the backend the program was built with.

#include <memory>
#include <string>
#include <utility>

#include "cef/core/browser_process.h"
#include "cef/core/browser_registry.h"
#include "cef/core/command_line.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_command_line.h"

namespace {

using cef_core::Backend;
using cef_core::BrowserProcess;
using cef_core::BrowserRegistry;
using cef_core::CommandLine;

// The message loop runs on the thread that called CefInitialize; a loop
// of the engine's own thread is not carried out on any platform.
constexpr char kOwnThreadLoopRefused[] =
    "a message loop on its own thread is not supported";

std::unique_ptr<BrowserProcess>& TheProcess() {
  static std::unique_ptr<BrowserProcess> process;
  return process;
}

}  // namespace

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  std::unique_ptr<Backend> backend = cef_core::CreateBackend(args);
  CefRefPtr<CommandLine> command_line = backend->ReadCommandLine();
  // The engine launches every sub-process with its role as --type=.
  if (!command_line->GetSwitchValue("type").empty())
    return backend->RunSubprocess();
  return backend->AnswerWithoutStarting(*command_line);
}

bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  if (TheProcess())
    return false;
  std::unique_ptr<Backend> backend = cef_core::CreateBackend(args);
  CefRefPtr<CommandLine> command_line = backend->ReadCommandLine();
  const std::string program = command_line->GetProgram().ToString();
  if (settings.multi_threaded_message_loop) {
    backend->ReportStartFailure(program, kOwnThreadLoopRefused);
    return false;
  }
  if (!backend->Connect(program))
    return false;
  if (application)
    application->OnBeforeCommandLineProcessing(CefString(), command_line);
  auto process = std::make_unique<BrowserProcess>(application, command_line,
                                                  std::move(backend));
  if (!process->Start(settings))
    return false;
  TheProcess() = std::move(process);
  if (application) {
    if (CefRefPtr<CefBrowserProcessHandler> handler =
            application->GetBrowserProcessHandler()) {
      handler->OnContextInitialized();
    }
  }
  return true;
}

void CefRunMessageLoop() {
  if (TheProcess())
    TheProcess()->Run();
}

void CefQuitMessageLoop() {
  if (TheProcess())
    TheProcess()->Quit();
}

void CefShutdown() {
  // Taken out first: while it tears down, the API sees no browser process.
  std::unique_ptr<BrowserProcess> process = std::move(TheProcess());
  process.reset();
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  return TheProcess() ? TheProcess()->command_line() : nullptr;
}

bool CefBrowserHost::CreateBrowser(
    const CefWindowInfo& window_info,
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefRequestContext> request_context) {
  if (!TheProcess())
    return false;
  // Every browser of a run shares the one off-the-record context there is;
  // a context of the client's own would need storage the run never keeps.
  BrowserRegistry& browsers = TheProcess()->browsers();
  const std::string address = url.ToString();
  browsers.Post([&browsers, window_info, client, address, settings] {
    browsers.Create(window_info, client, address, settings);
  });
  return true;
}
