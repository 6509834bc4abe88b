#ifndef APP_SHELL_APP_H_
#define APP_SHELL_APP_H_

#include "include/cef_app.h"
#include "include/cef_browser_process_handler.h"

// The application object handed to the engine in every process. In the
// browser process it opens the one window once the engine is ready; in
// sub-processes it changes nothing.
class ShellApp : public CefApp, public CefBrowserProcessHandler {
 public:
  ShellApp() = default;
  ShellApp(const ShellApp&) = delete;
  ShellApp& operator=(const ShellApp&) = delete;

  // CefApp:
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override;

  // CefBrowserProcessHandler:
  void OnContextInitialized() override;

 private:
  ~ShellApp() override = default;

  IMPLEMENT_REFCOUNTING(ShellApp);
};

#endif  // APP_SHELL_APP_H_
