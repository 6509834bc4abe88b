#ifndef CEF_BACKEND_QT_X11_X11_DESTROYED_WINDOWS_H_
#define CEF_BACKEND_QT_X11_X11_DESTROYED_WINDOWS_H_

#include <QAbstractNativeEventFilter>

#include <xcb/xcb.h>

#include <functional>

namespace backend_qt {

// Another client may destroy a window of this process (XDestroyWindow, or
// a tool that does it for the user); Qt keeps its widget as if nothing
// happened. This filter tells |gone| of every window the server says was
// destroyed.
class X11DestroyedWindows : public QAbstractNativeEventFilter {
 public:
  using Gone = std::function<void(xcb_window_t window)>;

  explicit X11DestroyedWindows(Gone gone);

  bool nativeEventFilter(const QByteArray& event_type,
                         void* message,
                         qintptr* result) override;

 private:
  const Gone gone_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_X11_X11_DESTROYED_WINDOWS_H_
