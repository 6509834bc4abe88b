#ifndef APP_PLAIN_ARGUMENTS_H_
#define APP_PLAIN_ARGUMENTS_H_

#include <string>

#include "include/cef_command_line.h"

// The one line that tells a user who named what to open as a plain
// argument (`ravelune index.html`, as one would to chromium) that the
// shell opens only what --url= names; empty when there is none.
std::string PlainArgumentsNote(CefCommandLine& command_line);

#endif  // APP_PLAIN_ARGUMENTS_H_
