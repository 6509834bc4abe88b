#ifndef CEF_RUNTIME_CORE_RUNTIME_BACKEND_H_
#define CEF_RUNTIME_CORE_RUNTIME_BACKEND_H_

#include <functional>
#include <memory>
#include <string>

#include "browser_events.h"
#include "browser_view.h"
#include "cef_app.h"
#include "command_line.h"

namespace cef_runtime {

// What a new browser's window is made from.
struct ViewParams {
  // Names the browser in what the view reports outside the API, such as
  // start-up marks.
  int browser_id = 0;
  CefWindowInfo window_info;
  CefBrowserSettings settings;
  // A first window's address, loaded once its client knows of it; empty
  // for a pop-up.
  std::string url;
  // The page's request that a pop-up answers, of the backend's own kind;
  // null for a first window.
  PopupRequest* popup = nullptr;
};

// What a platform supplies so that the engine-free core can carry out the
// engine API: its event loop and the windows of its browsers. One exists
// in the browser process from CefInitialize to CefShutdown; every call
// comes on the UI thread (the thread that called CefInitialize).
class RuntimeBackend {
 public:
  // Destroyed after every browser's view, so it tears down what is left
  // of the platform.
  virtual ~RuntimeBackend() = default;

  // Starts the platform and its engine for |command_line|, which the
  // application has had its say on. False when the platform cannot start.
  virtual bool Start(const CefSettings& settings,
                     CommandLine& command_line) = 0;

  // Runs the event loop until QuitLoop; QuitLoop comes only while it runs.
  virtual void RunLoop() = 0;
  // With |after_closed_pages|, the loop goes on until the processes that
  // closed pages left running have ended, within a bound, so that what
  // their unload handlers sent reaches its server; work posted meanwhile
  // waits for the next RunLoop.
  virtual void QuitLoop(bool after_closed_pages) = 0;

  // Runs |task| on the UI thread once control is back in the event loop,
  // in the order posted. The one way the core defers work.
  virtual void PostTask(std::function<void()> task) = 0;

  // Makes the window and page of a new top-level browser, first window or
  // pop-up, not shown yet; null when it cannot be made. The view reports
  // to |events|, which outlives it.
  virtual std::unique_ptr<BrowserView> CreateView(BrowserEvents& events,
                                                  const ViewParams& params) = 0;

  // The run ended with browsers still open, whose views have just been
  // destroyed; the platform may need its loop a while longer to finish
  // tearing their pages down before it goes itself.
  virtual void ViewsDestroyedAtShutdown() {}
};

// Each runtime defines these, once for the process.

// This process's command line, read by the platform's rules.
CefRefPtr<CommandLine> ReadCommandLine(const CefMainArgs& args);

// Runs this process as the engine sub-process its command line names, and
// answers its exit code.
int RunSubprocess(const CefMainArgs& args);

// Answers a browser process that is only asked to print something (on
// Linux, --help and --version), without starting anything: prints it and
// answers the exit code. -1 for any other command line.
int AnswerWithoutStarting(CommandLine& command_line);

// The platform's backend, or null (having said why, where the platform
// has a place for it) when it cannot run here with |settings|. |program| is
// the process's program name.
std::unique_ptr<RuntimeBackend> CreateRuntimeBackend(
    const CefMainArgs& args,
    const CefSettings& settings,
    const std::string& program);

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_CORE_RUNTIME_BACKEND_H_
