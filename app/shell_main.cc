#include "app/shell_main.h"

#include "app/shell_app.h"
#include "include/cef_app.h"

int ShellMain(const CefMainArgs& main_args) {
  CefEnableHighDPISupport();

  CefRefPtr<ShellApp> app(new ShellApp());

  // Sub-processes end here with the engine's code.
  const int exit_code = CefExecuteProcess(main_args, app, nullptr);
  if (exit_code >= 0)
    return exit_code;

  CefSettings settings;
  settings.no_sandbox = 1;

  // A failed start is not fatal: the loop then returns at once, and the
  // browser process still ends cleanly.
  CefInitialize(main_args, settings, app, nullptr);

  // Returns once the last browser window has closed.
  CefRunMessageLoop();

  CefShutdown();
  return 0;
}
