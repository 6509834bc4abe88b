/*
 * Sorts a program's arguments into switches and plain arguments, and answers lookups over them.
 * The constructor parses each argument once, and appended switches join the end of the same list.
 * Lookups scan that list from its end, so an appended switch overrides a parsed one of the same
 * name. SwitchArguments writes the whole list out again, overridden entries included.
 */
#include "cef/core/command_line.h"

#include <algorithm>

namespace cef_core {

namespace {

// "--name=value" and "-name" (and "/name" where slashes count) are switches; a
// lone "-" or anything after a bare "--" is a plain argument.
bool ParseSwitch(const std::string& arg,
                 SwitchPrefixes prefixes,
                 std::string* name,
                 std::string* value) {
  size_t prefix = 0;
  // The longer prefix is tried first, or "--name" would parse as a switch called "-name".
  if (arg.rfind("--", 0) == 0)
    prefix = 2;
  else if (arg.rfind("-", 0) == 0)
    prefix = 1;
  else if (prefixes == SwitchPrefixes::kDashesAndSlash &&
           arg.rfind("/", 0) == 0)
    prefix = 1;
  if (prefix == 0 || arg.size() == prefix)
    return false;
  // Only the first "=" splits: "--a=b=c" has prefix 2 and equals 3, which gives the name "a" and
  // the value "b=c".
  const size_t equals = arg.find('=', prefix);
  if (equals == std::string::npos) {
    *name = arg.substr(prefix);
    value->clear();
  } else {
    *name = arg.substr(prefix, equals - prefix);
    *value = arg.substr(equals + 1);
  }
  // "--=x" has no name and becomes a plain argument; the caller ignores what was written to the
  // outputs.
  return !name->empty();
}

char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Switch names are case-blind on every platform; only ASCII letters fold,
// whatever the locale.
bool SameSwitchName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return LowerAscii(x) == LowerAscii(y);
  });
}

}  // namespace

CommandLine::CommandLine(const std::vector<std::string>& argv,
                         SwitchPrefixes prefixes) {
  if (!argv.empty())
    program_ = argv[0];
  bool switches_end = false;
  for (size_t i = 1; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    std::string name, value;
    // Tested first, so that after the "--" that ends the switches, which is itself dropped, a
    // second "--" is kept as an argument.
    if (switches_end)
      arguments_.push_back(arg);
    else if (arg == "--")
      switches_end = true;
    else if (ParseSwitch(arg, prefixes, &name, &value))
      switches_.emplace_back(name, value);
    else
      arguments_.push_back(arg);
  }
}

CefString CommandLine::GetProgram() {
  return program_;
}

bool CommandLine::HasSwitch(const CefString& name) {
  return FindValue(name.ToString()) != nullptr;
}

CefString CommandLine::GetSwitchValue(const CefString& name) {
  const std::string* value = FindValue(name.ToString());
  // A missing switch and one without a value both answer empty; HasSwitch tells them apart.
  return value ? CefString(*value) : CefString();
}

void CommandLine::AppendSwitch(const CefString& name) {
  switches_.emplace_back(name.ToString(), std::string());
}

void CommandLine::AppendSwitchWithValue(const CefString& name,
                                        const CefString& value) {
  switches_.emplace_back(name.ToString(), value.ToString());
}

bool CommandLine::HasArguments() {
  return !arguments_.empty();
}

void CommandLine::GetArguments(ArgumentList& arguments) {
  arguments.assign(arguments_.begin(), arguments_.end());
}

std::vector<std::string> CommandLine::SwitchArguments() const {
  std::vector<std::string> arguments;
  // The prefix is normalised: "-name" comes back as "--name", and so does "--name=".
  for (const auto& [name, value] : switches_)
    arguments.push_back(value.empty() ? "--" + name
                                      : "--" + name + "=" + value);
  return arguments;
}

// The pointer goes into switches_, so it holds only until the next append.
const std::string* CommandLine::FindValue(const std::string& name) const {
  for (auto it = switches_.rbegin(); it != switches_.rend(); ++it) {
    if (SameSwitchName(it->first, name))
      return &it->second;
  }
  return nullptr;
}

}  // namespace cef_core
