#ifndef CEF_BACKEND_QT_X11_X11_CLOSE_MESSAGES_H_
#define CEF_BACKEND_QT_X11_X11_CLOSE_MESSAGES_H_

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <functional>

namespace backend_qt {

// Qt drops the window manager's close message (WM_DELETE_WINDOW) for a
// window that a modal dialog blocks. This filter sees each one first and
// offers it to |take|, which answers true when it deals with it itself.
class X11CloseMessages : public QAbstractNativeEventFilter {
 public:
  using Taker = std::function<bool(xcb_window_t window)>;

  // |connection| is Qt's own connection to the X server.
  X11CloseMessages(xcb_connection_t* connection, Taker take);

  bool nativeEventFilter(const QByteArray& event_type,
                         void* message,
                         qintptr* result) override;

 private:
  const xcb_atom_t wm_protocols_;
  const xcb_atom_t wm_delete_window_;
  const Taker take_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_X11_X11_CLOSE_MESSAGES_H_
