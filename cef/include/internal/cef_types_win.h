#ifndef CEF_INCLUDE_INTERNAL_CEF_TYPES_WIN_H_
#define CEF_INCLUDE_INTERNAL_CEF_TYPES_WIN_H_

#include <windows.h>

#include "include/internal/cef_string.h"

using CefWindowHandle = HWND;
constexpr CefWindowHandle kNullWindowHandle = nullptr;

// What a process hands the engine about its start: its module instance.
struct CefMainArgs {
  CefMainArgs() = default;
  explicit CefMainArgs(HINSTANCE instance_arg) : instance(instance_arg) {}
  HINSTANCE instance = nullptr;
};

// How a browser's window is to be made, in Win32 terms. All fields start at
// zero.
struct CefWindowInfo {
  DWORD ex_style = 0;
  CefString window_name;
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  CefWindowHandle parent_window = nullptr;
  HMENU menu = nullptr;
  int windowless_rendering_enabled = 0;
  int transparent_painting_enabled = 0;
  CefWindowHandle window = nullptr;

  // A visible, sizable top-level window with a caption, at the system's
  // default position and size.
  void SetAsPopup(CefWindowHandle parent, const CefString& name) {
    style =
        WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE;
    parent_window = parent;
    x = CW_USEDEFAULT;
    y = CW_USEDEFAULT;
    width = CW_USEDEFAULT;
    height = CW_USEDEFAULT;
    window_name = name;
  }
};

#endif  // CEF_INCLUDE_INTERNAL_CEF_TYPES_WIN_H_
