#ifndef TESTS_UNIT_RECORDING_BACKEND_H_
#define TESTS_UNIT_RECORDING_BACKEND_H_

// A backend for the engine-free core, linked into the core's own tests in
// place of a platform: it records what the core asks of it, in one log
// with the views' calls, and runs posted work only when the test says so.
// The core's entry points run unchanged on top of it.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cef/runtime_core/runtime_backend.h"

namespace ravelune_test {

// What the process looks like to the core, set by a test before it calls
// the API.
struct RecordingPlatform {
  static RecordingPlatform& Get();

  std::vector<std::string> argv = {"ravelune"};
  bool backend_can_start = true;
  int subprocess_exit_code = 0;
  // What the platform answers a browser process before anything starts.
  int answer_without_starting = -1;
  // Everything the backend and its views were asked, in order.
  std::vector<std::string> log;
  // The backend while one exists.
  class RecordingBackend* backend = nullptr;
};

class RecordingBackend : public cef_runtime::RuntimeBackend {
 public:
  RecordingBackend();
  ~RecordingBackend() override;

  bool Start(const CefSettings& settings,
             cef_runtime::CommandLine& command_line,
             cef_runtime::BrowserRegistry& browsers) override;
  // Runs posted work until QuitLoop.
  void RunLoop() override;
  void QuitLoop() override;
  void PostTask(std::function<void()> task) override;
  std::unique_ptr<cef_runtime::BrowserView> CreateView(
      const cef_runtime::BrowserRecordPtr& record,
      const CefWindowInfo& window_info,
      const CefBrowserSettings& settings,
      const std::string& url) override;

  // Runs posted work, including work posted meanwhile, until none is left.
  void RunPosted();
  cef_runtime::BrowserRegistry& browsers() { return *browsers_; }

 private:
  cef_runtime::BrowserRegistry* browsers_ = nullptr;
  std::deque<std::function<void()>> tasks_;
  bool quit_ = false;
};

}  // namespace ravelune_test

#endif  // TESTS_UNIT_RECORDING_BACKEND_H_
