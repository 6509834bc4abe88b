#include "cef/backend_qt/start_up/information_switches.h"

#include <qtwebenginecoreglobal.h>

#include <cstdio>

#include "program_manual.h"

namespace backend_qt {

namespace {

// A script that reads the answer learns when it is missing.
int ExitCodeOfOutput() {
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

int AnswerInformationSwitches(cef_core::CommandLine& command_line) {
  if (command_line.HasSwitch("help")) {
    std::fputs(program_manual::kUsage, stdout);
    return ExitCodeOfOutput();
  }
  if (command_line.HasSwitch("version")) {
    // Constants of the engine's library, read without starting it.
    std::printf("%s\nQt WebEngine %s (Chromium %s)\n", program_manual::kVersion,
                qWebEngineVersion(), qWebEngineChromiumVersion());
    return ExitCodeOfOutput();
  }
  return -1;
}

}  // namespace backend_qt
