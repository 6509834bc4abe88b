#ifndef CEF_RUNTIME_COMMAND_LINE_IMPL_H_
#define CEF_RUNTIME_COMMAND_LINE_IMPL_H_

#include <string>
#include <utility>
#include <vector>

#include "cef_command_line.h"

namespace cef_runtime {

// A parsed command line. Switches keep their order and spelling so they can
// be handed on to the engine as given; looking one up ignores the case of
// its name.
class CommandLineImpl : public CefCommandLine {
 public:
  CommandLineImpl(int argc, const char* const* argv);

  // CefCommandLine:
  CefString GetProgram() override;
  bool HasSwitch(const CefString& name) override;
  CefString GetSwitchValue(const CefString& name) override;
  void AppendSwitch(const CefString& name) override;
  void AppendSwitchWithValue(const CefString& name,
                             const CefString& value) override;

  // Every switch as "--name" or "--name=value", in order.
  std::vector<std::string> SwitchArguments() const;

 private:
  ~CommandLineImpl() override = default;

  // The last occurrence of a switch wins, as in the engine.
  const std::string* FindValue(const std::string& name) const;

  std::string program_;
  std::vector<std::pair<std::string, std::string>> switches_;

  IMPLEMENT_REFCOUNTING(CommandLineImpl);
};

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_COMMAND_LINE_IMPL_H_
