#ifndef CEF_RUNTIME_START_UP_INFORMATION_SWITCHES_H_
#define CEF_RUNTIME_START_UP_INFORMATION_SWITCHES_H_

#include "command_line.h"

namespace cef_runtime {

// Answers --help (the usage, from the manual page) and --version (the
// program's, Qt WebEngine's and its Chromium's) on standard output, as
// Linux programs do: without a display and without starting the engine.
// Answers the exit code: 0, or 1 when the text could not be written; -1
// when |command_line| asks for neither.
int AnswerInformationSwitches(CommandLine& command_line);

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_START_UP_INFORMATION_SWITCHES_H_
