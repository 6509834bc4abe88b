#include "cef/backend_qt/x11/x11_destroyed_windows.h"

#include <QByteArray>

#include <utility>

#include "cef/backend_qt/x11/x11_events.h"

namespace backend_qt {

X11DestroyedWindows::X11DestroyedWindows(Gone gone) : gone_(std::move(gone)) {}

bool X11DestroyedWindows::nativeEventFilter(const QByteArray& event_type,
                                            void* message,
                                            qintptr* result) {
  const auto* destroyed = XcbEventOfType<xcb_destroy_notify_event_t>(
      event_type, message, XCB_DESTROY_NOTIFY);
  // Reported to the window itself, and to its parent for each child.
  if (destroyed && destroyed->event == destroyed->window)
    gone_(destroyed->window);
  // Qt may want the event too.
  return false;
}

}  // namespace backend_qt
