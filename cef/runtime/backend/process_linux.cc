// What the core asks of the Linux process: its command line, its
// sub-process role and its backend; and the API calls that are X11's
// alone.

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend/qt_backend.h"
#include "cef_app.h"
#include "runtime_backend.h"
#include "start_up/information_switches.h"
#include "start_up/start_up_display.h"
#include "start_up/start_up_marks.h"

// The engine's entry for its sub-processes, exported by Qt WebEngine Core.
namespace QtWebEngineCore {
int processMain(int argc, const char** argv);
}

namespace cef_runtime {

namespace {

void ReportError(const std::string& program, const char* message) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), message);
}

}  // namespace

CefRefPtr<CommandLine> ReadCommandLine(const CefMainArgs& args) {
  std::vector<std::string> argv;
  for (int i = 0; i < args.argc && args.argv[i]; ++i)
    argv.emplace_back(args.argv[i]);
  return new CommandLine(argv, SwitchPrefixes::kDashes);
}

int RunSubprocess(const CefMainArgs& args) {
  if (MarksWanted()) {
    MarkMoment(ReadCommandLine(args)->GetSwitchValue("type").ToString() +
               " process started");
  }
  // Qt takes its own options out of the arguments in place; the engine
  // gets them as Qt left them, count and array alike.
  int argc = args.argc;
  QCoreApplication qt_application(argc, args.argv);
  return QtWebEngineCore::processMain(argc,
                                      const_cast<const char**>(args.argv));
}

int AnswerWithoutStarting(CommandLine& command_line) {
  return AnswerInformationSwitches(command_line);
}

std::unique_ptr<RuntimeBackend> CreateRuntimeBackend(
    const CefMainArgs& args,
    const CefSettings& settings,
    const std::string& program) {
  MarkMoment("runtime starting");
  if (settings.multi_threaded_message_loop) {
    ReportError(program, "a message loop on its own thread is not supported");
    return nullptr;
  }
  std::unique_ptr<StartUpDisplay> display = StartUpDisplay::Open();
  if (!display) {
    ReportError(program, "cannot open the X display");
    return nullptr;
  }
  return std::make_unique<QtBackend>(std::move(display));
}

}  // namespace cef_runtime

void CefEnableHighDPISupport() {
  // Qt 6 is always aware of the screen's scale; nothing to switch on.
}

XDisplay* cef_get_xdisplay() {
  auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
              : nullptr;
  return x11 ? x11->display() : nullptr;
}
