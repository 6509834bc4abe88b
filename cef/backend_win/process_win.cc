// What the Win32 process is to the core before anything starts: its
// command line and its sub-process role; the factory of this program's
// backend; and the one API call that is Win32's alone.

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "cef/backend_win/backend_win.h"
#include "include/cef_app.h"

namespace backend_win {

CefRefPtr<cef_core::CommandLine> BackendWin::ReadCommandLine() {
  // Split by Windows' rules, as the engine splits it there.
  std::vector<std::string> argv;
  int count = 0;
  if (LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i)
      argv.push_back(CefString(std::wstring(words[i])).ToString());
    LocalFree(words);
  }
  return new cef_core::CommandLine(argv,
                                   cef_core::SwitchPrefixes::kDashesAndSlash);
}

int BackendWin::RunSubprocess() {
  // There is no engine here to run it: the sub-process ends at once,
  // cleanly.
  return 0;
}

int BackendWin::AnswerWithoutStarting(cef_core::CommandLine& command_line) {
  // This backend has no switches of its own: every run starts.
  return -1;
}

void BackendWin::ReportStartFailure(const std::string& program,
                                    const std::string& reason) {
  // A windowed program has no console to say it on; the exit code does.
}

bool BackendWin::Connect(const std::string& program) {
  // Windows' desktop is always there for a windowed program.
  return true;
}

}  // namespace backend_win

namespace cef_core {

std::unique_ptr<Backend> CreateBackend(const CefMainArgs& args) {
  return std::make_unique<backend_win::BackendWin>(args.instance);
}

}  // namespace cef_core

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
