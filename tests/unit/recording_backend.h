#ifndef TESTS_UNIT_RECORDING_BACKEND_H_
#define TESTS_UNIT_RECORDING_BACKEND_H_

// A backend for the engine-free core, linked into the unit tests in place
// of a platform: it records what the core asks of it, in one log with the
// views' calls, and runs posted work only when the test says so. The
// core's entry points run unchanged on top of it, and a test plays the
// engine's part through each view's events.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cef/core/backend.h"

namespace ravelune_test {

// A window that only records; its handle is its browser's id.
class RecordingView : public cef_core::BrowserView {
 public:
  RecordingView(cef_core::BrowserEvents& events,
                const cef_core::ViewParams& params);
  ~RecordingView() override;

  // What the view reports to, for the test to play the engine.
  cef_core::BrowserEvents& events() { return events_; }
  // What the view was made from; its pop-up request is gone by now.
  const cef_core::ViewParams& params() const { return params_; }
  // Each document shown, as "html url".
  const std::vector<std::string>& documents() const { return documents_; }
  // Each document shown in a sub-frame, as "frame_id html url".
  const std::vector<std::string>& frame_documents() const {
    return frame_documents_;
  }

  void Show() override;
  void Navigate(const std::string& url) override;
  CefWindowHandle WindowHandle() override;
  std::string CurrentUrl() const override;
  void ShowDocument(const std::string& html, const std::string& url) override;
  void ShowFrameDocument(int64_t frame_id,
                         const std::string& html,
                         const std::string& url) override;
  void RequestPageClose() override;
  void StartHangTimer() override;
  void StopHangTimer() override;
  void Hide() override;
  void CancelDialogs() override;

 private:
  void Log(const std::string& call) const;

  cef_core::BrowserEvents& events_;
  cef_core::ViewParams params_;
  std::string url_;
  std::vector<std::string> documents_;
  std::vector<std::string> frame_documents_;
};

// A process's arguments as CefMainArgs holds them.
class MainArgs {
 public:
  explicit MainArgs(std::vector<std::string> argv);
  MainArgs(const MainArgs&) = delete;
  MainArgs& operator=(const MainArgs&) = delete;

  const CefMainArgs& get() const { return args_; }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
  CefMainArgs args_;
};

// What the process looks like to the core, set by a test before it calls
// the API, and what the platform was asked.
struct RecordingPlatform {
  static RecordingPlatform& Get();

  // Whether the backend can reach what it needs to run here.
  bool backend_can_start = true;
  bool views_can_be_made = true;
  int subprocess_exit_code = 0;
  // The handle of every view when set; otherwise a view's handle is its
  // browser's id.
  std::optional<CefWindowHandle> window_handle;
  XDisplay* xdisplay = nullptr;
  // Played by the event loop whenever it has no posted work left, in
  // order, as the engine and the user would; the loop returns once none
  // is left either.
  std::deque<std::function<void()>> engine_steps;
  // What the platform answers a browser process before anything starts.
  int answer_without_starting = -1;
  // Everything the backend and its views were asked, in order.
  std::vector<std::string> log;
  int high_dpi_support_calls = 0;
  // What the backend was started with.
  CefSettings settings;
  std::vector<std::string> engine_switches;
  // What the backend reports the run's events to, for the test to play
  // the system's part.
  cef_core::RunEvents* run = nullptr;
  // The backend while one exists.
  class RecordingBackend* backend = nullptr;
};

class RecordingBackend : public cef_core::Backend {
 public:
  explicit RecordingBackend(const CefMainArgs& args);
  ~RecordingBackend() override;

  CefRefPtr<cef_core::CommandLine> ReadCommandLine() override;
  int RunSubprocess() override;
  int AnswerWithoutStarting(cef_core::CommandLine& command_line) override;
  void ReportStartFailure(const std::string& program,
                          const std::string& reason) override;
  // Answers RecordingPlatform::backend_can_start.
  bool Connect(const std::string& program) override;

  bool Start(const CefSettings& settings,
             cef_core::CommandLine& command_line,
             cef_core::RunEvents& run) override;
  // Runs posted work until QuitLoop.
  void RunLoop() override;
  void QuitLoop(bool after_closed_pages) override;
  void PostTask(std::function<void()> task) override;
  std::unique_ptr<cef_core::BrowserView> CreateView(
      cef_core::BrowserEvents& events,
      const cef_core::ViewParams& params) override;
  void ViewsDestroyedAtShutdown() override;

  // Runs posted work, including work posted meanwhile, until none is left.
  void RunPosted();
  // Runs the oldest posted task; false when there was none.
  bool RunOnePosted();
  // Hands the oldest posted task to the test, for a task that may end the
  // backend while it runs.
  std::function<void()> TakeOnePosted();
  bool has_posted() const { return !tasks_.empty(); }
  // The live view of browser |id|, or null.
  RecordingView* View(int id) const;

 private:
  friend class RecordingView;

  std::vector<std::string> argv_;
  std::vector<RecordingView*> views_;
  std::deque<std::function<void()>> tasks_;
  bool quit_ = false;
};

}  // namespace ravelune_test

#endif  // TESTS_UNIT_RECORDING_BACKEND_H_
