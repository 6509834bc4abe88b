#ifndef CEF_RUNTIME_X11_DISPLAY_H_
#define CEF_RUNTIME_X11_DISPLAY_H_

namespace cef_runtime {

// Whether the X server named by $DISPLAY accepts a connection. Qt aborts
// the process when it cannot connect, so this is asked first. Kept apart
// because Xlib's macros clash with Qt's headers.
bool CanOpenDisplay();

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_X11_DISPLAY_H_
