#include <windows.h>

#include "app/shell_main.h"

int APIENTRY wWinMain(HINSTANCE instance,
                      HINSTANCE /*previous_instance*/,
                      LPWSTR /*command_line*/,
                      int /*show_command*/) {
  // The engine reads the command line itself; the window shows itself.
  return ShellMain(CefMainArgs(instance));
}
