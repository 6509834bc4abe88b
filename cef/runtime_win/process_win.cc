// What the core asks of the Win32 process: its command line, its
// sub-process role and its backend; and the one API call that is Win32's
// alone.

#include <windows.h>

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "backend_win.h"
#include "cef_app.h"
#include "runtime_backend.h"

namespace cef_runtime {

CefRefPtr<CommandLine> ReadCommandLine(const CefMainArgs& args) {
  // Split by Windows' rules, as the engine splits it there.
  std::vector<std::string> argv;
  int count = 0;
  if (LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count)) {
    for (int i = 0; i < count; ++i)
      argv.push_back(CefString(std::wstring(words[i])).ToString());
    LocalFree(words);
  }
  return new CommandLine(argv, SwitchPrefixes::kDashesAndSlash);
}

int RunSubprocess(const CefMainArgs& args) {
  // There is no engine here to run it: the sub-process ends at once,
  // cleanly.
  return 0;
}

int AnswerWithoutStarting(CommandLine& command_line) {
  // The test backend has no switches of its own: every run starts.
  return -1;
}

std::unique_ptr<RuntimeBackend> CreateRuntimeBackend(
    const CefMainArgs& args,
    const CefSettings& settings,
    const std::string& program) {
  if (settings.multi_threaded_message_loop)
    return nullptr;
  return std::make_unique<cef_runtime_win::BackendWin>(args.instance);
}

}  // namespace cef_runtime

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
