#ifndef CEF_CORE_COMMAND_LINE_H_
#define CEF_CORE_COMMAND_LINE_H_

#include <string>
#include <utility>
#include <vector>

#include "include/cef_command_line.h"

namespace cef_core {

// What starts a switch besides "--" and "-": Windows also takes "/".
enum class SwitchPrefixes { kDashes, kDashesAndSlash };

// A parsed command line, the same on every platform; the platform only
// hands over its arguments. Switches keep their order and spelling so they
// can be handed on to the engine as given; looking one up ignores the case
// of its name.
class CommandLine : public CefCommandLine {
 public:
  // |argv| is the program followed by its arguments, in UTF-8.
  CommandLine(const std::vector<std::string>& argv, SwitchPrefixes prefixes);

  // CefCommandLine:
  CefString GetProgram() override;
  bool HasSwitch(const CefString& name) override;
  CefString GetSwitchValue(const CefString& name) override;
  void AppendSwitch(const CefString& name) override;
  void AppendSwitchWithValue(const CefString& name,
                             const CefString& value) override;
  bool HasArguments() override;
  void GetArguments(ArgumentList& arguments) override;

  // Every switch as "--name" or "--name=value", in order.
  std::vector<std::string> SwitchArguments() const;

 private:
  ~CommandLine() override = default;

  // The last occurrence of a switch wins, as in the engine.
  const std::string* FindValue(const std::string& name) const;

  std::string program_;
  std::vector<std::pair<std::string, std::string>> switches_;
  std::vector<std::string> arguments_;

  IMPLEMENT_REFCOUNTING(CommandLine);
};

}  // namespace cef_core

#endif  // CEF_CORE_COMMAND_LINE_H_
