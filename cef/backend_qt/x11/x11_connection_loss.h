#ifndef CEF_BACKEND_QT_X11_X11_CONNECTION_LOSS_H_
#define CEF_BACKEND_QT_X11_X11_CONNECTION_LOSS_H_

#include <xcb/xcb.h>

#include <functional>

namespace backend_qt {

// Qt's X11 platform ends the process with exit(1) the moment it finds its
// connection to the X server broken (the server ended or was killed, or
// the window's client was killed): on the main thread, inside the event
// loop, with no signal of Qt's before it. The handlers exit runs would then
// tear down windows and pages on a connection that is gone, and crash.
// While this lives, an exit of the process with |connection| broken runs
// |before_end| and ends the process at once with 0, as Chromium does when
// its X server goes: nothing of the window system is touched any more.
// Make it once Qt's application is made; destroy it before that goes.
class X11ConnectionLoss {
 public:
  X11ConnectionLoss(xcb_connection_t* connection,
                    std::function<void()> before_end);
  X11ConnectionLoss(const X11ConnectionLoss&) = delete;
  X11ConnectionLoss& operator=(const X11ConnectionLoss&) = delete;
  ~X11ConnectionLoss();
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_X11_X11_CONNECTION_LOSS_H_
