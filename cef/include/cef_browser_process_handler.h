#ifndef CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
#define CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_

#include "include/cef_base.h"

// Process-wide callbacks in the browser process, on the UI thread. The
// default does nothing. The engine launches its sub-processes and prints by
// itself, so there is no callback for a sub-process's command line, a
// renderer's extra information or a print handler.
class CefBrowserProcessHandler : public virtual CefBase {
 public:
  // Once, after the engine's context is ready.
  virtual void OnContextInitialized() {}
};

#endif  // CEF_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
