#include "cef/backend_qt/browser/window_geometry.h"

namespace backend_qt {

namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;
// The room a default-sized window leaves on each side of the screen's free
// area, as Chromium's windows do.
constexpr int kScreenMargin = 10;

}  // namespace

WindowGeometry InitialWindowGeometry(const CefWindowInfo& window_info,
                                     std::optional<QSize> free_area) {
  WindowGeometry geometry;
  geometry.size = QSize(window_info.width, window_info.height);
  if (geometry.size.isEmpty()) {
    geometry.size = QSize(kDefaultWidth, kDefaultHeight);
    if (free_area) {
      // On a small or scaled screen the default size with the window
      // manager's frame around it would reach past the screen's edge; the
      // window manager knows its frame, so the window fills the free area
      // through it.
      geometry.maximized =
          geometry.size.width() + 2 * kScreenMargin > free_area->width() ||
          geometry.size.height() + 2 * kScreenMargin > free_area->height();
      geometry.size = geometry.size.boundedTo(*free_area);
    }
  }
  // The engine reports a coordinate the page left out as 0, so a pop-up
  // asked for at 0,0 cannot be told from one given no position; both keep
  // the window manager's placement rather than pin every pop-up to the
  // corner.
  if (window_info.x || window_info.y)
    geometry.position = QPoint(window_info.x, window_info.y);
  return geometry;
}

}  // namespace backend_qt
