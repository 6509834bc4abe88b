#ifndef CEF_BACKEND_QT_BACKEND_QT_H_
#define CEF_BACKEND_QT_BACKEND_QT_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cef/core/backend.h"

namespace backend_qt {

class EndSignalWatch;
class QtEngine;
class StartUpDisplay;

// The core's backend on Qt WebEngine: the Linux process before the engine
// (its command line, its sub-process role, the display first), the engine
// with its off-the-record profile (qt_engine.h), Qt's event loop on the
// main thread, and a BrowserViewQt for each browser.
class BackendQt : public cef_core::Backend {
 public:
  explicit BackendQt(const CefMainArgs& args);
  ~BackendQt() override;

  // cef_core::Backend:
  CefRefPtr<cef_core::CommandLine> ReadCommandLine() override;
  int RunSubprocess() override;
  int AnswerWithoutStarting(cef_core::CommandLine& command_line) override;
  void ReportStartFailure(const std::string& program,
                          const std::string& reason) override;
  // Opens the display that answers what must be known before Qt starts; it
  // is closed once Qt has its own connection.
  bool Connect(const std::string& program) override;
  bool Start(const CefSettings& settings,
             cef_core::CommandLine& command_line,
             cef_core::RunEvents& run) override;
  void RunLoop() override;
  void QuitLoop(bool after_closed_pages) override;
  void PostTask(std::function<void()> task) override;
  std::unique_ptr<cef_core::BrowserView> CreateView(
      cef_core::BrowserEvents& events,
      const cef_core::ViewParams& params) override;
  void ViewsDestroyedAtShutdown() override;

 private:
  // The system ordered the run to end: every window closes without asking
  // its page, and the loop ends within a short bound whatever the client
  // does.
  void EndOrdered();

  const CefMainArgs args_;
  // From Connect until the engine starts.
  std::unique_ptr<StartUpDisplay> start_up_display_;
  std::unique_ptr<QtEngine> engine_;
  cef_core::RunEvents* run_ = nullptr;
  // Made once the engine has started; reads what asks the run to end.
  std::unique_ptr<EndSignalWatch> end_signals_;
  bool end_ordered_ = false;
  bool loop_running_ = false;
  // Set while a quit waits for closed pages' processes before the loop
  // ends; another such quit adds nothing.
  bool quit_waits_for_closed_pages_ = false;
  // While a quit waits for closed pages, and once the views are destroyed
  // at shutdown, work posted is kept for the next run of the loop.
  bool holding_posted_work_ = false;
  std::vector<std::function<void()>> held_tasks_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BACKEND_QT_H_
