#include "tests/unit/recording_backend.h"

#include <utility>

namespace ravelune_test {

namespace {

using cef_runtime::BrowserRecordPtr;
using cef_runtime::BrowserView;

void Log(std::string event) {
  RecordingPlatform::Get().log.push_back(std::move(event));
}

// A window that only records; its handle is its browser's id.
class RecordingView : public BrowserView {
 public:
  explicit RecordingView(int id) : id_(id) {}
  ~RecordingView() override { Log(Name("destroyed")); }

  void Show() override { Log(Name("Show")); }
  void Navigate(const std::string& url) override {
    url_ = url;
    Log(Name("Navigate " + url));
  }
  CefWindowHandle WindowHandle() override {
    return static_cast<CefWindowHandle>(id_);
  }
  std::string CurrentUrl() const override { return url_; }
  void ShowDocument(const std::string& html, const std::string& url) override {
    Log(Name("ShowDocument " + html + " " + url));
  }
  void RequestPageClose() override { Log(Name("RequestPageClose")); }
  void StartHangTimer() override { Log(Name("StartHangTimer")); }
  void StopHangTimer() override { Log(Name("StopHangTimer")); }
  void Hide() override { Log(Name("Hide")); }
  void CancelDialogs() override { Log(Name("CancelDialogs")); }
  void WhenPageCaughtUp(std::function<void()> done) override { done(); }

 private:
  std::string Name(const std::string& call) const {
    return "view" + std::to_string(id_) + "." + call;
  }

  const int id_;
  std::string url_;
};

}  // namespace

RecordingPlatform& RecordingPlatform::Get() {
  static RecordingPlatform* platform = new RecordingPlatform();
  return *platform;
}

RecordingBackend::RecordingBackend() {
  RecordingPlatform::Get().backend = this;
}

RecordingBackend::~RecordingBackend() {
  Log("backend destroyed");
  RecordingPlatform::Get().backend = nullptr;
}

bool RecordingBackend::Start(const CefSettings& settings,
                             cef_runtime::CommandLine& command_line,
                             cef_runtime::BrowserRegistry& browsers) {
  Log("Start");
  browsers_ = &browsers;
  return true;
}

void RecordingBackend::RunLoop() {
  Log("RunLoop");
  quit_ = false;
  while (!quit_ && !tasks_.empty()) {
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    task();
  }
  Log("RunLoop returned");
}

void RecordingBackend::QuitLoop() {
  Log("QuitLoop");
  quit_ = true;
}

void RecordingBackend::PostTask(std::function<void()> task) {
  tasks_.push_back(std::move(task));
}

std::unique_ptr<BrowserView> RecordingBackend::CreateView(
    const BrowserRecordPtr& record,
    const CefWindowInfo& window_info,
    const CefBrowserSettings& settings,
    const std::string& url) {
  Log("CreateView " + url);
  return std::make_unique<RecordingView>(record->id);
}

void RecordingBackend::RunPosted() {
  while (!tasks_.empty()) {
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    task();
  }
}

}  // namespace ravelune_test

// --- What the core asks of the platform ---

namespace cef_runtime {

CefRefPtr<CommandLine> ReadCommandLine(const CefMainArgs& args) {
  return new CommandLine(ravelune_test::RecordingPlatform::Get().argv,
                         SwitchPrefixes::kDashes);
}

int RunSubprocess(const CefMainArgs& args) {
  ravelune_test::Log("RunSubprocess");
  return ravelune_test::RecordingPlatform::Get().subprocess_exit_code;
}

int AnswerWithoutStarting(CommandLine& command_line) {
  std::string event = "AnswerWithoutStarting";
  for (const std::string& argument : command_line.SwitchArguments())
    event += " " + argument;
  ravelune_test::Log(event);
  return ravelune_test::RecordingPlatform::Get().answer_without_starting;
}

std::unique_ptr<RuntimeBackend> CreateRuntimeBackend(
    const CefMainArgs& args,
    const CefSettings& settings,
    const std::string& program) {
  if (!ravelune_test::RecordingPlatform::Get().backend_can_start)
    return nullptr;
  return std::make_unique<ravelune_test::RecordingBackend>();
}

}  // namespace cef_runtime

void CefEnableHighDPISupport() {}

XDisplay* cef_get_xdisplay() {
  return nullptr;
}
