/*
 * Filters the events of the widget where declined keys arrive and runs the command that matches a
 * press.
 */
#include "cef/backend_qt/window/window_keys.h"

#include <QKeyEvent>
#include <QWidget>

#include "cef/backend_qt/window/window_commands.h"

namespace backend_qt {

WindowKeys::WindowKeys(WindowParts& parts) : commands_(parts.commands) {
  parts.declined_keys->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject*, QEvent* event) {
  if (event->type() != QEvent::KeyPress)
    return false;
  const auto* press = static_cast<QKeyEvent*>(event);
  if (const auto command = CommandForKey(press->key(), press->modifiers()))
    commands_.Run(*command);
  // A press ends here even without a matching command; other events go on.
  return true;
}

}  // namespace backend_qt
