#ifndef CEF_INCLUDE_CEF_COMMAND_LINE_H_
#define CEF_INCLUDE_CEF_COMMAND_LINE_H_

#include <vector>

#include "include/cef_base.h"

// A process's command line: the program, switches ("--name=value", "-name")
// and plain arguments. Switch parsing stops at a bare "--".
class CefCommandLine : public virtual CefBase {
 public:
  using ArgumentList = std::vector<CefString>;

  // The browser process's command line; null before the engine has been
  // initialised.
  static CefRefPtr<CefCommandLine> GetGlobalCommandLine();

  virtual CefString GetProgram() = 0;
  virtual bool HasSwitch(const CefString& name) = 0;
  // Empty when the switch is absent or has no value.
  virtual CefString GetSwitchValue(const CefString& name) = 0;
  virtual void AppendSwitch(const CefString& name) = 0;
  virtual void AppendSwitchWithValue(const CefString& name,
                                     const CefString& value) = 0;
  // The plain arguments, those after a bare "--" included, in order.
  virtual bool HasArguments() = 0;
  virtual void GetArguments(ArgumentList& arguments) = 0;
};

#endif  // CEF_INCLUDE_CEF_COMMAND_LINE_H_
