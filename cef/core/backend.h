#ifndef CEF_CORE_BACKEND_H_
#define CEF_CORE_BACKEND_H_

#include <functional>
#include <memory>
#include <string>

#include "cef/core/browser_events.h"
#include "cef/core/browser_view.h"
#include "cef/core/command_line.h"
#include "cef/core/run_events.h"
#include "include/cef_app.h"

namespace cef_core {

// What a new browser's window is made from. A first window's address
// comes later, through BrowserView::Navigate.
struct ViewParams {
  // Names the browser in what the view reports outside the API, such as
  // start-up marks.
  int browser_id = 0;
  CefWindowInfo window_info;
  CefBrowserSettings settings;
  // The page's request that a pop-up answers, of the backend's own kind
  // (the one its views reported); null for a first window.
  PopupRequest* popup = nullptr;
};

// The one way down from the core to a platform: the process it runs in,
// the platform's event loop and the windows of its browsers. Made by
// CreateBackend for each entry into the API that needs the platform; the
// browser process keeps one from CefInitialize to CefShutdown. Every call
// comes on the UI thread (the thread that called CefInitialize).
class Backend {
 public:
  // Destroyed after every browser's view, so it tears down what is left
  // of the platform.
  virtual ~Backend() = default;

  // This process's command line, read by the platform's rules.
  virtual CefRefPtr<CommandLine> ReadCommandLine() = 0;
  // Runs this process as the engine sub-process its command line names, and
  // answers its exit code.
  virtual int RunSubprocess() = 0;
  // Answers a browser process that is only asked to print something (on
  // Linux, --help and --version), without starting anything: prints it and
  // answers the exit code. -1 for any other command line.
  virtual int AnswerWithoutStarting(CommandLine& command_line) = 0;

  // Says why the browser process cannot start, where the platform has a
  // place for it; |program| is the process's program name.
  virtual void ReportStartFailure(const std::string& program,
                                  const std::string& reason) = 0;
  // Reaches what must be there before the application has its say on the
  // command line, such as the display. False, having said why, when the
  // platform cannot run here.
  virtual bool Connect(const std::string& program) = 0;
  // Starts the platform and its engine for |command_line|, which the
  // application has had its say on; what the platform hears for the whole
  // run, such as a request to end it, it reports to |run|. False when the
  // platform cannot start.
  virtual bool Start(const CefSettings& settings,
                     CommandLine& command_line,
                     RunEvents& run) = 0;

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

// The platform's backend for this process, started with |args|. Defined
// once in each program: by the backend it runs on.
std::unique_ptr<Backend> CreateBackend(const CefMainArgs& args);

}  // namespace cef_core

#endif  // CEF_CORE_BACKEND_H_
