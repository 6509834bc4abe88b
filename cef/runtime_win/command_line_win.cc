/*
 * Splits the process's command line into a program name and a list of switches, kept in the order
 * found. Appended switches join the end of that list and lookups search from the end, so a later
 * value overrides an earlier one without removing it.
 */
#include "command_line_win.h"

#include <windows.h>

#include <shellapi.h>

namespace cef_runtime_win {

namespace {

// Switch names are stored in lower case; only ASCII letters fold.
std::u16string LowerAscii(const std::u16string& text) {
  std::u16string lower = text;
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

// "--" is tested first because it also starts with "-": "--type" gives 2, "/type" gives 1 and
// "type" gives 0.
size_t SwitchPrefixLength(const std::u16string& arg) {
  if (arg.rfind(u"--", 0) == 0)
    return 2;
  if (arg.rfind(u"-", 0) == 0 || arg.rfind(u"/", 0) == 0)
    return 1;
  return 0;
}

}  // namespace

CommandLineWin::CommandLineWin(const wchar_t* text) {
  int count = 0;
  LPWSTR* args = CommandLineToArgvW(text, &count);
  if (!args)
    return;
  if (count > 0)
    program_ = CefString(std::wstring(args[0]));
  for (int i = 1; i < count; ++i) {
    const std::u16string arg = CefString(std::wstring(args[i])).ToString16();
    if (arg == u"--")
      break;
    const size_t prefix = SwitchPrefixLength(arg);
    if (prefix == 0 || arg.size() == prefix)
      continue;
    // For "--Type=a=b" the prefix is 2 and equals is 6, so the name is "Type" and the value "a=b".
    // Without "=", the length passed to substr is still huge and takes the rest.
    const size_t equals = arg.find(u'=', prefix);
    const std::u16string name = arg.substr(prefix, equals - prefix);
    if (name.empty())
      continue;
    const std::u16string value = equals == std::u16string::npos
                                     ? std::u16string()
                                     : arg.substr(equals + 1);
    switches_.emplace_back(LowerAscii(name), value);
  }
  LocalFree(args);
}

CefString CommandLineWin::GetProgram() {
  return program_;
}

bool CommandLineWin::HasSwitch(const CefString& name) {
  return FindValue(name) != nullptr;
}

CefString CommandLineWin::GetSwitchValue(const CefString& name) {
  const CefString* value = FindValue(name);
  return value ? *value : CefString();
}

void CommandLineWin::AppendSwitch(const CefString& name) {
  switches_.emplace_back(LowerAscii(name.ToString16()), CefString());
}

void CommandLineWin::AppendSwitchWithValue(const CefString& name,
                                           const CefString& value) {
  switches_.emplace_back(LowerAscii(name.ToString16()), value);
}

// Null means absent; a switch without a value answers a pointer to an empty string. The pointer
// goes into switches_, so an append can invalidate it.
const CefString* CommandLineWin::FindValue(const CefString& name) const {
  const std::u16string lower = LowerAscii(name.ToString16());
  for (auto it = switches_.rbegin(); it != switches_.rend(); ++it) {
    if (it->first == lower)
      return &it->second;
  }
  return nullptr;
}

}  // namespace cef_runtime_win
