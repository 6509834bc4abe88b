#ifndef CEF_INCLUDE_CEF_APP_H_
#define CEF_INCLUDE_CEF_APP_H_

#include "include/cef_base.h"
#include "include/cef_browser_process_handler.h"
#include "include/cef_command_line.h"
#include "include/cef_unimplemented_handlers.h"

// The application object the engine consults in every process. The
// defaults change nothing.
class CefApp : public virtual CefBase {
 public:
  // |process_type| is empty in the browser process.
  virtual void OnBeforeCommandLineProcessing(
      const CefString& process_type,
      CefRefPtr<CefCommandLine> command_line) {}
  virtual void OnRegisterCustomSchemes(
      CefRefPtr<CefSchemeRegistrar> registrar) {}
  virtual CefRefPtr<CefResourceBundleHandler> GetResourceBundleHandler() {
    return nullptr;
  }
  virtual CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() {
    return nullptr;
  }
  virtual CefRefPtr<CefRenderProcessHandler> GetRenderProcessHandler() {
    return nullptr;
  }
};

// Asks for high-DPI awareness before any window exists.
void CefEnableHighDPISupport();

// Runs this process as the engine's sub-process when its command line says
// it is one, and answers that sub-process's exit code (0 or more). Answers
// -1 in the browser process. |windows_sandbox_info| must be null.
int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info);

// Starts the engine in the browser process. Answers false on failure, after
// which the message loop returns at once.
bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info);

// Runs UI-thread work on the calling thread until CefQuitMessageLoop.
void CefRunMessageLoop();
void CefQuitMessageLoop();

// Ends the engine; call on the thread that called CefInitialize.
void CefShutdown();

#endif  // CEF_INCLUDE_CEF_APP_H_
