#ifndef CEF_BACKEND_QT_BROWSER_WINDOW_KEYS_H_
#define CEF_BACKEND_QT_BROWSER_WINDOW_KEYS_H_

#include <Qt>

namespace backend_qt {

// What a key does to its window once the page has declined it, as in
// Chromium's app windows.
enum class WindowKeyAction {
  kNone,
  kZoomIn,
  kZoomOut,
  kZoomReset,
  kReload,
  kReloadIgnoringCache,
  kBack,
  kForward,
  kToggleFullScreen,
  kClose,
  kDevTools,
};

// The action of |key| pressed with |modifiers|; the keypad's own keys act
// as the main keyboard's.
WindowKeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_WINDOW_KEYS_H_
