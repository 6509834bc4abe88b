// What the Linux process is to the core before the engine starts: its
// command line, its sub-process role and what must be there first; the
// factory of this program's backend; and the API calls that are X11's
// alone.

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cef/backend_qt/backend_qt.h"
#include "cef/backend_qt/base/start_up_marks.h"
#include "cef/backend_qt/start_up/information_switches.h"
#include "cef/backend_qt/start_up/start_up_display.h"
#include "include/cef_app.h"

// The engine's entry for its sub-processes, exported by Qt WebEngine Core.
namespace QtWebEngineCore {
int processMain(int argc, const char** argv);
}

namespace backend_qt {

CefRefPtr<cef_core::CommandLine> BackendQt::ReadCommandLine() {
  std::vector<std::string> argv;
  for (int i = 0; i < args_.argc && args_.argv[i]; ++i)
    argv.emplace_back(args_.argv[i]);
  return new cef_core::CommandLine(argv, cef_core::SwitchPrefixes::kDashes);
}

int BackendQt::RunSubprocess() {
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
  start_up_display_ = StartUpDisplay::Open();
  if (!start_up_display_) {
    ReportStartFailure(program, "cannot open the X display");
    return false;
  }
  return true;
}

}  // namespace backend_qt

namespace cef_core {

std::unique_ptr<cef_core::Backend> CreateBackend(const CefMainArgs& args) {
  return std::make_unique<backend_qt::BackendQt>(args);
}

}  // namespace cef_core

void CefEnableHighDPISupport() {
  // Qt 6 is always aware of the screen's scale; nothing to switch on.
}

XDisplay* cef_get_xdisplay() {
  auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
              : nullptr;
  return x11 ? x11->display() : nullptr;
}
