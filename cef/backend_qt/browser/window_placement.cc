/*
 * Applies the computed starting geometry to a widget: the maximized state first, then size, then
 * any position.
 */
#include "cef/backend_qt/browser/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>

#include "cef/backend_qt/browser/window_geometry.h"

namespace backend_qt {

void PlaceNewWindow(QWidget* window, const CefWindowInfo& window_info) {
  std::optional<QSize> free_area;
  // Without a primary screen the area stays unset, and a default size is neither bounded nor
  // maximized.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    free_area = screen->availableSize();
  const WindowGeometry geometry = InitialWindowGeometry(window_info, free_area);
  if (geometry.maximized)
    window->setWindowState(Qt::WindowMaximized);
  window->resize(geometry.size);
  if (geometry.position)
    window->move(*geometry.position);
}

}  // namespace backend_qt
