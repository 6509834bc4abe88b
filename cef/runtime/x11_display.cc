/*
 * Tests the display by opening a connection and closing it again.
 */
#include "x11_display.h"

#include <X11/Xlib.h>

namespace cef_runtime {

bool CanOpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return false;
  XCloseDisplay(display);
  return true;
}

}  // namespace cef_runtime
