// The engine API's free functions and statics for Windows, carried out by
// the runtime context of the browser process. No web engine is inside.

#include <windows.h>

#include <memory>

#include "cef_app.h"
#include "cef_browser.h"
#include "cef_command_line.h"
#include "command_line_win.h"
#include "runtime_context_win.h"

using cef_runtime_win::CommandLineWin;
using cef_runtime_win::RuntimeContext;

namespace {

std::unique_ptr<RuntimeContext>& Context() {
  static std::unique_ptr<RuntimeContext> context;
  return context;
}

}  // namespace

void CefEnableHighDPISupport() {
  // Per-monitor awareness where Windows has it (10 and later), the
  // system-wide kind before that.
  using SetContextFunction = BOOL(WINAPI*)(HANDLE);
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  const auto set_context =
      reinterpret_cast<SetContextFunction>(reinterpret_cast<void*>(
          GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2.
  const auto per_monitor_v2 = reinterpret_cast<HANDLE>(-4);
  if (set_context && set_context(per_monitor_v2))
    return;
  SetProcessDPIAware();
}

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  CefRefPtr<CommandLineWin> command_line =
      new CommandLineWin(GetCommandLineW());
  // The engine launches every sub-process with its role as --type=. There
  // is no engine here to run it: the sub-process ends at once, cleanly.
  if (command_line->GetSwitchValue("type").empty())
    return -1;
  return 0;
}

bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  if (Context())
    return false;
  Context() = RuntimeContext::Create(args, settings, application);
  if (!Context())
    return false;
  if (application) {
    if (CefRefPtr<CefBrowserProcessHandler> handler =
            application->GetBrowserProcessHandler()) {
      handler->OnContextInitialized();
    }
  }
  return true;
}

void CefRunMessageLoop() {
  if (Context())
    Context()->Run();
}

void CefQuitMessageLoop() {
  if (Context())
    Context()->Quit();
}

void CefShutdown() {
  Context().reset();
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  return Context() ? Context()->command_line() : nullptr;
}

bool CefBrowserHost::CreateBrowser(
    const CefWindowInfo& window_info,
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefRequestContext> request_context) {
  if (!Context())
    return false;
  Context()->CreateBrowserLater(window_info, client, url.ToString());
  return true;
}
