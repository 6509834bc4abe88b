/*
 * Sorts input events into those that count as the user acting on a page, first by kind, then, for
 * the stricter test, by origin as well.
 */
#include "cef/backend_qt/base/user_activation.h"

#include <QEvent>
#include <QKeyEvent>

namespace backend_qt {

bool ActivatesPage(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
      return true;
    case QEvent::KeyPress:
      break;
    default:
      return false;
  }
  // Only KeyPress gets past the switch above, which makes this cast valid.
  const auto& key = static_cast<const QKeyEvent&>(event);
  switch (key.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
      return false;
    default:
      // A key held down counts once, at its first press.
      return !key.isAutoRepeat();
  }
}

bool IsUserActivation(const QEvent& event) {
  return event.spontaneous() && ActivatesPage(event);
}

}  // namespace backend_qt
