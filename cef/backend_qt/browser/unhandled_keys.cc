#include "cef/backend_qt/browser/unhandled_keys.h"

#include <QKeyEvent>

#include <utility>

namespace backend_qt {

UnhandledKeys::UnhandledKeys(std::function<void(const QKeyEvent&)> on_press)
    : QWidget(nullptr, Qt::Popup), on_press_(std::move(on_press)) {}

bool UnhandledKeys::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    on_press_(*static_cast<QKeyEvent*>(event));
    return true;
  }
  return QWidget::event(event);
}

}  // namespace backend_qt
