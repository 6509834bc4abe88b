#include "cef/backend_qt/start_up/engine_arguments.h"

#include "cef/backend_qt/profile/local_file_guard_switches.h"
#include "cef/backend_qt/start_up/engine_defaults.h"

namespace backend_qt {

namespace {

// Everything after this marker goes to the engine, one switch per
// argument, so values are never split or reinterpreted.
constexpr char kEngineArgumentsMarker[] = "--webEngineArgs";

// The engine's own log is chatter for a user; a --log-level given on the
// command line comes later and wins.
constexpr char kQuietEngineLog[] = "--log-level=3";

// Adds |argument| to the engine's switches. The engine keeps only the last
// of several feature lists, so a list given twice is merged into one.
void AddEngineSwitch(std::vector<std::string>* arguments,
                     const std::string& argument) {
  for (const char* list : {"--enable-features=", "--disable-features="}) {
    if (argument.rfind(list, 0) != 0)
      continue;
    for (std::string& given : *arguments) {
      if (given.rfind(list, 0) == 0) {
        given += "," + argument.substr(std::char_traits<char>::length(list));
        return;
      }
    }
  }
  arguments->push_back(argument);
}

}  // namespace

std::vector<std::string> EngineArguments(
    const std::string& program,
    const CefSettings& settings,
    const std::vector<std::string>& user_switches) {
  std::vector<std::string> arguments = {program, kEngineArgumentsMarker,
                                        kQuietEngineLog};
  if (settings.no_sandbox) {
    arguments.push_back("--no-sandbox");
    // Without a sandbox the zygote only pre-forks renderers, and starting it
    // holds up the first window by more than a renderer of its own costs
    // (measured by the bench); renderers stay processes of their own.
    arguments.push_back("--no-zygote");
  }
  if (!settings.command_line_args_disabled) {
    for (const std::string& argument : user_switches)
      AddEngineSwitch(&arguments, argument);
  }
  for (const char* argument : kLocalFileGuardSwitches)
    AddEngineSwitch(&arguments, argument);
  for (const char* argument : kChromiumDefaultSwitches)
    AddEngineSwitch(&arguments, argument);
  if (settings.single_process)
    arguments.push_back("--single-process");
  if (settings.remote_debugging_port > 0) {
    arguments.push_back("--remote-debugging-port=" +
                        std::to_string(settings.remote_debugging_port));
  }
  return arguments;
}

}  // namespace backend_qt
