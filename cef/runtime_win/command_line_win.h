#ifndef CEF_RUNTIME_WIN_COMMAND_LINE_WIN_H_
#define CEF_RUNTIME_WIN_COMMAND_LINE_WIN_H_

#include <string>
#include <utility>
#include <vector>

#include "cef_command_line.h"

namespace cef_runtime_win {

// A command line split and read by Windows' rules, as the engine reads it
// there: "--", "-" and "/" start a switch, switch names are case-blind, and
// a bare "--" ends the switches.
class CommandLineWin : public CefCommandLine {
 public:
  // |text| is a whole command line as GetCommandLineW answers it.
  explicit CommandLineWin(const wchar_t* text);

  // CefCommandLine:
  CefString GetProgram() override;
  bool HasSwitch(const CefString& name) override;
  CefString GetSwitchValue(const CefString& name) override;
  void AppendSwitch(const CefString& name) override;
  void AppendSwitchWithValue(const CefString& name,
                             const CefString& value) override;

 private:
  ~CommandLineWin() override = default;

  // The last occurrence of a switch wins.
  const CefString* FindValue(const CefString& name) const;

  CefString program_;
  std::vector<std::pair<CefString, CefString>> switches_;

  IMPLEMENT_REFCOUNTING(CommandLineWin);
};

}  // namespace cef_runtime_win

#endif  // CEF_RUNTIME_WIN_COMMAND_LINE_WIN_H_
