#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_LINUX_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_LINUX_H_

#include "include/internal/cef_string.h"

// An X11 window id.
using CefWindowHandle = unsigned long;  // NOLINT(runtime/int): X11's XID.
constexpr CefWindowHandle kNullWindowHandle = 0;

typedef struct _XDisplay XDisplay;

// The X display connection that the engine's windows live on, or null
// before the engine has started.
XDisplay* cef_get_xdisplay();

// What a process hands the engine about its start: its arguments.
struct CefMainArgs {
  CefMainArgs() = default;
  CefMainArgs(int argc_arg, char** argv_arg) : argc(argc_arg), argv(argv_arg) {}
  int argc = 0;
  char** argv = nullptr;
};

// How a browser's window is to be made. Zero width or height asks for the
// engine's default size, and an unset position lets the desktop place it.
struct CefWindowInfo {
  CefString window_name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  CefWindowHandle parent_window = 0;
  int windowless_rendering_enabled = 0;
  CefWindowHandle window = 0;

  // A top-level window with a caption, at the default position and size.
  void SetAsPopup(CefWindowHandle parent, const CefString& name) {
    parent_window = parent;
    window_name = name;
    x = y = width = height = 0;
  }
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_LINUX_H_
