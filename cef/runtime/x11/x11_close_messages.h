#ifndef CEF_RUNTIME_X11_X11_CLOSE_MESSAGES_H_
#define CEF_RUNTIME_X11_X11_CLOSE_MESSAGES_H_

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

namespace cef_runtime {

// Qt drops the window manager's close message (WM_DELETE_WINDOW) for a
// window that a modal dialog blocks. This filter sees each one first and
// offers it to |take|, which answers true when it deals with it itself.
class X11CloseMessages : public QAbstractNativeEventFilter {
 public:
  using Taker = std::function<bool(uint32_t window)>;

  explicit X11CloseMessages(Taker take);

  bool nativeEventFilter(const QByteArray& event_type,
                         void* message,
                         qintptr* result) override;

 private:
  // Interned on first use; 0 until then.
  uint32_t wm_protocols_ = 0;
  uint32_t wm_delete_window_ = 0;
  Taker take_;
};

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_X11_X11_CLOSE_MESSAGES_H_
