/*
 * Plays the platform under the core by writing each request into one shared log and answering from
 * values the test set beforehand. The global RecordingPlatform holds that log and those answers,
 * and points to the live backend, through which views add themselves to its list and leave it
 * again. Posted tasks wait in a queue that either the event loop or the test drains, oldest first.
 * The functions at the end are the ones the core links against, so its entry points reach this
 * backend.
 */
#include "tests/unit/recording_backend.h"

#include <algorithm>
#include <utility>

namespace ravelune_test {

namespace {

using cef_core::BrowserView;

void Log(std::string event) {
  RecordingPlatform::Get().log.push_back(std::move(event));
}

std::string Name(const cef_core::ViewParams& params, const std::string& call) {
  return "view" + std::to_string(params.browser_id) + "." + call;
}

}  // namespace

RecordingView::RecordingView(cef_core::BrowserEvents& events,
                             const cef_core::ViewParams& params)
    : events_(events), params_(params) {
  // The view keeps its copy of the parameters for life, but the pop-up request they point to does
  // not last that long. Clearing the pointer keeps a test from following it later; CreateView has
  // already logged the request's address.
  params_.popup = nullptr;
  if (RecordingBackend* backend = RecordingPlatform::Get().backend)
    backend->views_.push_back(this);
}

RecordingView::~RecordingView() {
  Log("destroyed");
  // A view can outlive the backend. The pointer is then null and there is no list left to leave.
  if (RecordingBackend* backend = RecordingPlatform::Get().backend) {
    auto& views = backend->views_;
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
  }
}

void RecordingView::Log(const std::string& call) const {
  // The qualification matters: a plain Log would find this member again and not the free function.
  // For browser 3, Show is logged as "view3.Show".
  ravelune_test::Log(Name(params_, call));
}

void RecordingView::Show() {
  Log("Show");
}

void RecordingView::Navigate(const std::string& url) {
  url_ = url;
  Log("Navigate " + url);
}

CefWindowHandle RecordingView::WindowHandle() {
  return RecordingPlatform::Get().window_handle.value_or(
      static_cast<CefWindowHandle>(params_.browser_id));
}

std::string RecordingView::CurrentUrl() const {
  return url_;
}

void RecordingView::ShowDocument(const std::string& html,
                                 const std::string& url) {
  documents_.push_back(html + " " + url);
  Log("ShowDocument " + html + " " + url);
}

void RecordingView::ShowFrameDocument(int64_t frame_id,
                                      const std::string& html,
                                      const std::string& url) {
  const std::string shown = std::to_string(frame_id) + " " + html + " " + url;
  frame_documents_.push_back(shown);
  Log("ShowFrameDocument " + shown);
}

void RecordingView::RequestPageClose() {
  Log("RequestPageClose");
}

void RecordingView::StartHangTimer() {
  Log("StartHangTimer");
}

void RecordingView::StopHangTimer() {
  Log("StopHangTimer");
}

void RecordingView::Hide() {
  Log("Hide");
}

void RecordingView::CancelDialogs() {
  Log("CancelDialogs");
}

// The pointers are taken only once the strings are in their final place, as moving or copying a
// short string can move its characters. One null pointer ends the array but is not counted: two
// arguments give three pointers and an argc of 2.
MainArgs::MainArgs(std::vector<std::string> argv) : strings_(std::move(argv)) {
  for (std::string& argument : strings_)
    pointers_.push_back(argument.data());
  pointers_.push_back(nullptr);
  args_ = CefMainArgs(static_cast<int>(strings_.size()), pointers_.data());
}

RecordingPlatform& RecordingPlatform::Get() {
  // Made on first use and never deleted, so views and backends destroyed late in the process can
  // still log. Its state carries over from one test to the next unless it is reset.
  static RecordingPlatform* platform = new RecordingPlatform();
  return *platform;
}

RecordingBackend::RecordingBackend(const CefMainArgs& args) {
  // A test that gives no arguments runs the program alone.
  if (args.argc == 0)
    argv_ = {"ravelune"};
  else
    argv_.assign(args.argv, args.argv + args.argc);
  // Views find their backend through this pointer, and the destructor clears it whatever it holds,
  // so only one backend should exist at a time.
  RecordingPlatform::Get().backend = this;
}

CefRefPtr<cef_core::CommandLine> RecordingBackend::ReadCommandLine() {
  return new cef_core::CommandLine(argv_, cef_core::SwitchPrefixes::kDashes);
}

int RecordingBackend::RunSubprocess() {
  Log("RunSubprocess");
  return RecordingPlatform::Get().subprocess_exit_code;
}

int RecordingBackend::AnswerWithoutStarting(
    cef_core::CommandLine& command_line) {
  std::string event = "AnswerWithoutStarting";
  for (const std::string& argument : command_line.SwitchArguments())
    event += " " + argument;
  Log(event);
  return RecordingPlatform::Get().answer_without_starting;
}

void RecordingBackend::ReportStartFailure(const std::string& program,
                                          const std::string& reason) {
  Log("ReportStartFailure " + program + ": " + reason);
}

bool RecordingBackend::Connect(const std::string& program) {
  Log("Connect");
  return RecordingPlatform::Get().backend_can_start;
}

RecordingBackend::~RecordingBackend() {
  Log("backend destroyed");
  // Cleared before the members go, so a view destroyed along with a queued task does not reach
  // into the list of a dying backend.
  RecordingPlatform::Get().backend = nullptr;
}

bool RecordingBackend::Start(const CefSettings& settings,
                             cef_core::CommandLine& command_line,
                             cef_core::RunEvents& run) {
  Log("Start");
  RecordingPlatform& platform = RecordingPlatform::Get();
  platform.settings = settings;
  platform.engine_switches = command_line.SwitchArguments();
  // Only the address is kept, unlike the settings and switches, which are copied; the events
  // object must outlive its use by the test.
  platform.run = &run;
  return true;
}

void RecordingBackend::RunLoop() {
  Log("RunLoop");
  // Lets the loop run again after an earlier quit; a QuitLoop made before this point has no
  // effect.
  quit_ = false;
  std::deque<std::function<void()>>& steps =
      RecordingPlatform::Get().engine_steps;
  while (!quit_) {
    // Chosen anew on each turn, so posted work goes before the next engine step. With two steps
    // queued, the first of which posts a task, the order is step one, the task, step two.
    std::deque<std::function<void()>>& next = tasks_.empty() ? steps : tasks_;
    if (next.empty())
      break;
    // Taken off the queue before it runs, since the task may post more work or drain the queue
    // itself.
    std::function<void()> task = std::move(next.front());
    next.pop_front();
    task();
  }
  Log("RunLoop returned");
}

void RecordingBackend::QuitLoop(bool after_closed_pages) {
  Log(after_closed_pages ? "QuitLoop after closed pages" : "QuitLoop");
  // The task now running still finishes, and whatever is queued behind it stays there.
  quit_ = true;
}

void RecordingBackend::ViewsDestroyedAtShutdown() {
  Log("views destroyed at shutdown");
}

void RecordingBackend::PostTask(std::function<void()> task) {
  tasks_.push_back(std::move(task));
}

std::unique_ptr<BrowserView> RecordingBackend::CreateView(
    cef_core::BrowserEvents& events,
    const cef_core::ViewParams& params) {
  // Logged before the refusal below, so a failed attempt shows in the log too.
  Log(params.popup ? "CreateView pop-up " + params.popup->target_url.ToString()
                   : "CreateView");
  if (!RecordingPlatform::Get().views_can_be_made)
    return nullptr;
  return std::make_unique<RecordingView>(events, params);
}

RecordingView* RecordingBackend::View(int id) const {
  for (RecordingView* view : views_) {
    if (view->params().browser_id == id)
      return view;
  }
  return nullptr;
}

void RecordingBackend::RunPosted() {
  // Returns to this backend after each task, so a task that destroys it must be run through
  // TakeOnePosted instead.
  while (RunOnePosted()) {
  }
}

bool RecordingBackend::RunOnePosted() {
  std::function<void()> task = TakeOnePosted();
  if (!task)
    return false;
  task();
  return true;
}

std::function<void()> RecordingBackend::TakeOnePosted() {
  if (tasks_.empty())
    return nullptr;
  std::function<void()> task = std::move(tasks_.front());
  tasks_.pop_front();
  return task;
}

}  // namespace ravelune_test

namespace cef_core {

std::unique_ptr<Backend> CreateBackend(const CefMainArgs& args) {
  return std::make_unique<ravelune_test::RecordingBackend>(args);
}

}  // namespace cef_core

void CefEnableHighDPISupport() {
  // Counted, not logged: logging allocates, and tests date allocations
  // against this call.
  ++ravelune_test::RecordingPlatform::Get().high_dpi_support_calls;
}

XDisplay* cef_get_xdisplay() {
  return ravelune_test::RecordingPlatform::Get().xdisplay;
}
