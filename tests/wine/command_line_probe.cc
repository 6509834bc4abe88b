// Looks one switch up in the Win32 runtime's reading of this probe's own
// command line and prints what the engine API answers, as one JSON object:
// whether the switch is there and its value as UTF-16 code units, so that
// the output stays ASCII.
//
// Usage: command_line_probe.exe NAME [ARGUMENTS...]
// NAME is a plain argument, so the runtime itself skips it.

#include <windows.h>

#include <cstdio>
#include <string>

#include "cef/core/backend.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: command_line_probe.exe NAME [ARGUMENTS...]\n");
    return 2;
  }
  CefRefPtr<cef_core::CommandLine> command_line =
      cef_core::CreateBackend(CefMainArgs(GetModuleHandleW(nullptr)))
          ->ReadCommandLine();
  const CefString name = std::wstring(argv[1]);
  const std::u16string value = command_line->GetSwitchValue(name).ToString16();
  std::printf("{\"found\": %s, \"value\": [",
              command_line->HasSwitch(name) ? "true" : "false");
  for (size_t i = 0; i < value.size(); ++i)
    std::printf(i ? ", %u" : "%u", static_cast<unsigned>(value[i]));
  std::printf("]}\n");
  return 0;
}
