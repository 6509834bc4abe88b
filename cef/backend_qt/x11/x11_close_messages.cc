/*
 * Picks the close messages out of Qt's native events and leaves the decision on each to the taker.
 * Both atoms are looked up once, on construction, so that filtering an event needs no round trip
 * to the server.
 */
#include "cef/backend_qt/x11/x11_close_messages.h"

#include <QByteArray>

#include <utility>

#include "cef/backend_qt/x11/x11_atoms.h"
#include "cef/backend_qt/x11/x11_events.h"

namespace backend_qt {

X11CloseMessages::X11CloseMessages(xcb_connection_t* connection, Taker take)
    : wm_protocols_(InternAtom(connection, "WM_PROTOCOLS")),
      wm_delete_window_(InternAtom(connection, "WM_DELETE_WINDOW")),
      take_(std::move(take)) {}

bool X11CloseMessages::nativeEventFilter(const QByteArray& event_type,
                                         void* message,
                                         qintptr* result) {
  const auto* client_message = XcbEventOfType<xcb_client_message_event_t>(
      event_type, message, XCB_CLIENT_MESSAGE);
  // The data32 words read below belong to format 32.
  if (!client_message || client_message->format != 32)
    return false;
  if (client_message->type != wm_protocols_ ||
      client_message->data.data32[0] != wm_delete_window_) {
    return false;
  }
  // True stops the event before Qt handles it; false lets it go on.
  return take_(client_message->window);
}

}  // namespace backend_qt
