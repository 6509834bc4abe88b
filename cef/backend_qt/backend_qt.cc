#include "cef/backend_qt/backend_qt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cef/backend_qt/base/start_up_marks.h"
#include "cef/backend_qt/browser/browser_view_qt.h"
#include "cef/backend_qt/browser/popup_request.h"
#include "cef/backend_qt/end_signal_watch.h"
#include "cef/backend_qt/profile/last_requests.h"
#include "cef/backend_qt/qt_engine.h"
#include "cef/backend_qt/start_up/end_signals.h"
#include "cef/backend_qt/start_up/information_switches.h"
#include "cef/backend_qt/start_up/start_up_display.h"
#include "cef/core/check.h"

// The engine's entry for its sub-processes, exported by Qt WebEngine Core.
namespace QtWebEngineCore {
int processMain(int argc, const char** argv);
}

namespace backend_qt {

namespace {

// How long the engine's loop runs on after pages still open at shutdown
// were destroyed: it finishes tearing them down in tasks of its own, on its
// threads too, and gives no sign when it is done; a profile destroyed
// before that can be reached from those threads once gone.
constexpr std::chrono::milliseconds kDestroyedPagesSettle{500};

// How long the run may go on after its last window has closed, for the
// requests that closing pages sent to reach their servers. A server that
// is reachable answers well within it; one that hangs does not keep an
// unseen process around for long.
constexpr std::chrono::seconds kClosedPagesBound{10};

// How long a run ordered to end may go on: enough for the requests pages
// have on their way to leave, far less than a session's logout or a
// service manager waits before it kills.
constexpr std::chrono::seconds kOrderedEndBound{2};

}  // namespace

BackendQt::BackendQt(const CefMainArgs& args) : args_(args) {}

BackendQt::~BackendQt() = default;

CefRefPtr<cef_core::CommandLine> BackendQt::ReadCommandLine() {
  std::vector<std::string> argv;
  for (int i = 0; i < args_.argc && args_.argv[i]; ++i)
    argv.emplace_back(args_.argv[i]);
  return new cef_core::CommandLine(argv, cef_core::SwitchPrefixes::kDashes);
}

int BackendQt::RunSubprocess() {
  LeaveTheTerminalsGroup();
  if (MarksWanted()) {
    MarkMoment(ReadCommandLine()->GetSwitchValue("type").ToString() +
               " process started");
  }
  // Qt takes its own options out of the arguments in place; the engine
  // gets them as Qt left them, count and array alike.
  int argc = args_.argc;
  QCoreApplication qt_application(argc, args_.argv);
  return QtWebEngineCore::processMain(argc,
                                      const_cast<const char**>(args_.argv));
}

int BackendQt::AnswerWithoutStarting(cef_core::CommandLine& command_line) {
  return AnswerInformationSwitches(command_line);
}

void BackendQt::ReportStartFailure(const std::string& program,
                                   const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), reason.c_str());
}

bool BackendQt::Connect(const std::string& program) {
  MarkMoment("runtime starting");
  // Before any thread starts, so that every thread inherits the block.
  BlockEndSignals();
  start_up_display_ = StartUpDisplay::Open();
  if (!start_up_display_) {
    ReportStartFailure(program, "cannot open the X display");
    return false;
  }
  return true;
}

bool BackendQt::Start(const CefSettings& settings,
                      cef_core::CommandLine& command_line,
                      cef_core::RunEvents& run) {
  engine_ = std::make_unique<QtEngine>(std::move(start_up_display_), settings,
                                       command_line);
  run_ = &run;
  end_signals_ = std::make_unique<EndSignalWatch>([this] { run_->EndAsked(); },
                                                  [this] { EndOrdered(); });
  return true;
}

void BackendQt::EndOrdered() {
  if (end_ordered_)
    return;
  end_ordered_ = true;
  engine_->last_requests().Hurry();
  run_->EndOrdered();
  QTimer::singleShot(kOrderedEndBound, end_signals_.get(), [this] {
    if (loop_running_)
      QuitLoop(/*after_closed_pages=*/false);
  });
}

void BackendQt::ViewsDestroyedAtShutdown() {
  // Nothing posted meanwhile runs any more.
  holding_posted_work_ = true;
  QEventLoop settle;
  QTimer::singleShot(kDestroyedPagesSettle, &settle, &QEventLoop::quit);
  settle.exec();
}

void BackendQt::RunLoop() {
  quit_waits_for_closed_pages_ = false;
  holding_posted_work_ = false;
  for (std::function<void()>& task : held_tasks_)
    PostTask(std::move(task));
  held_tasks_.clear();
  loop_running_ = true;
  QApplication::exec();
  loop_running_ = false;
  engine_->last_requests().Cancel();
}

void BackendQt::QuitLoop(bool after_closed_pages) {
  if (!after_closed_pages) {
    engine_->last_requests().Cancel();
    QCoreApplication::exit(0);
    return;
  }
  if (quit_waits_for_closed_pages_)
    return;
  quit_waits_for_closed_pages_ = true;
  holding_posted_work_ = true;
  engine_->last_requests().WhenDone(kClosedPagesBound,
                                    [] { QCoreApplication::exit(0); });
}

void BackendQt::PostTask(std::function<void()> task) {
  QTimer::singleShot(0, QCoreApplication::instance(),
                     [this, task = std::move(task)]() mutable {
                       if (holding_posted_work_)
                         held_tasks_.push_back(std::move(task));
                       else
                         task();
                     });
}

std::unique_ptr<cef_core::BrowserView> BackendQt::CreateView(
    cef_core::BrowserEvents& events,
    const cef_core::ViewParams& params) {
  auto window = std::make_unique<BrowserViewQt>(
      events, params.browser_id, engine_->profile(), engine_->file_guard(),
      engine_->x11_connection(), params.window_info, params.settings);
  engine_->last_requests().Follow(window->page());
  // A pop-up shows the page the engine made for it, or DevTools. Its
  // request is the one a view of this backend reported.
  if (params.popup) {
    auto* popup = dynamic_cast<PopupRequestQt*>(params.popup);
    RAVELUNE_CHECK(popup);
    popup->open_in(window->page());
  } else {
    // The renderer's start, mostly loading the engine's library once more,
    // is the longest step before the first page shows; begun here it runs
    // beside the window's making and showing, and the core's calls until
    // the first load.
    window->StartRenderer();
  }
  return window;
}

}  // namespace backend_qt
