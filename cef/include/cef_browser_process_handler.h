#ifndef CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
#define CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_

#include "cef_base.h"
#include "cef_command_line.h"
#include "cef_unimplemented_handlers.h"

// Process-wide callbacks in the browser process, on the UI thread. The
// defaults do nothing.
class CefBrowserProcessHandler : public virtual CefBase {
 public:
  // Once, after the engine's context is ready.
  virtual void OnContextInitialized() {}
  // Before a sub-process is launched; |command_line| may be changed.
  virtual void OnBeforeChildProcessLaunch(
      CefRefPtr<CefCommandLine> command_line) {}
  virtual void OnRenderProcessThreadCreated(
      CefRefPtr<CefListValue> extra_info) {}
  virtual CefRefPtr<CefPrintHandler> GetPrintHandler() { return nullptr; }
};

#endif  // CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
