#ifndef APP_SHELL_MAIN_H_
#define APP_SHELL_MAIN_H_

#include "include/cef_base.h"

// Runs one process of the shell, the browser process or any sub-process the
// engine starts from this executable, and answers its exit code.
int ShellMain(const CefMainArgs& main_args);

#endif  // APP_SHELL_MAIN_H_
