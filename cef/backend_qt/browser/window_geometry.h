#ifndef CEF_BACKEND_QT_BROWSER_WINDOW_GEOMETRY_H_
#define CEF_BACKEND_QT_BROWSER_WINDOW_GEOMETRY_H_

#include <QPoint>
#include <QSize>

#include <optional>

#include "include/cef_base.h"

namespace backend_qt {

// Where and how large a browser's window starts.
struct WindowGeometry {
  QSize size;
  // The window fills the screen's free area through the window manager.
  bool maximized = false;
  // None keeps the window manager's placement.
  std::optional<QPoint> position;
};

// The geometry that |window_info| asks for; where it gives no size, the
// default one, fitted to |free_area| (the screen's room for windows, none
// without a screen).
WindowGeometry InitialWindowGeometry(const CefWindowInfo& window_info,
                                     std::optional<QSize> free_area);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_WINDOW_GEOMETRY_H_
