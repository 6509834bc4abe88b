#ifndef CEF_BACKEND_QT_BROWSER_UNHANDLED_KEYS_H_
#define CEF_BACKEND_QT_BROWSER_UNHANDLED_KEYS_H_

#include <QWidget>

namespace backend_qt {

// Where the engine sends the key presses a view's page did not take: the
// engine hands them to the view's parent widget, which a top-level view
// lacks. Made the parent of a view that stays a window of its own, and
// never shown; the window's keys (window/window_keys.h) watch the presses
// it gets. Qt makes its native window with the view's; as a pop-up it
// stays out of the application's windows that screen readers list, hidden
// ones too.
class UnhandledKeys : public QWidget {
 public:
  UnhandledKeys();
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_UNHANDLED_KEYS_H_
