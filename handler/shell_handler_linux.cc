#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

#include "handler/shell_handler.h"

void ShellHandler::OnTitleChange(CefRefPtr<CefBrowser> browser,
                                 const CefString& title) {
  // The host is only needed for the handle; drop it before touching X.
  const CefWindowHandle window = browser->GetHost()->GetWindowHandle();

  XDisplay* display = cef_get_xdisplay();
  if (!display || window == kNullWindowHandle)
    return;

  // Window managers read the UTF-8 _NET_WM_NAME, older ones WM_NAME; both
  // get the whole title, unchanged.
  const std::string caption = title.ToString();
  const auto* data = reinterpret_cast<const unsigned char*>(caption.data());
  const int length = static_cast<int>(caption.size());
  const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  utf8_string, 8, PropModeReplace, data, length);
  XChangeProperty(display, window, XA_WM_NAME, utf8_string, 8, PropModeReplace,
                  data, length);
  XFlush(display);
}
