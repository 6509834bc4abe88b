#include <QCoreApplication>

#include "cef_app.h"
#include "command_line_impl.h"

// The engine's entry for its sub-processes, exported by Qt WebEngine Core.
namespace QtWebEngineCore {
int processMain(int argc, const char** argv);
}

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  CefRefPtr<cef_runtime::CommandLineImpl> command_line =
      new cef_runtime::CommandLineImpl(args.argc, args.argv);
  // The engine launches every sub-process with its role as --type=.
  if (command_line->GetSwitchValue("type").empty())
    return -1;

  // Qt takes its own options out of the arguments in place; the engine
  // gets them as Qt left them, count and array alike.
  int argc = args.argc;
  QCoreApplication qt_application(argc, args.argv);
  return QtWebEngineCore::processMain(argc,
                                      const_cast<const char**>(args.argv));
}
