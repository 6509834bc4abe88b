#ifndef CEF_BACKEND_QT_START_UP_INFORMATION_SWITCHES_H_
#define CEF_BACKEND_QT_START_UP_INFORMATION_SWITCHES_H_

#include "cef/core/command_line.h"

namespace backend_qt {

// Answers --help (the usage, from the manual page) and --version (the
// program's, Qt WebEngine's and its Chromium's) on standard output, as
// Linux programs do: without a display and without starting the engine.
// Answers the exit code: 0, or 1 when the text could not be written; -1
// when |command_line| asks for neither.
int AnswerInformationSwitches(cef_core::CommandLine& command_line);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_START_UP_INFORMATION_SWITCHES_H_
