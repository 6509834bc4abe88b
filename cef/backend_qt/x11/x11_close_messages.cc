#include "x11/x11_close_messages.h"

#include <QByteArray>

#include <utility>

#include "x11/x11_atoms.h"

namespace backend_qt {

X11CloseMessages::X11CloseMessages(xcb_connection_t* connection, Taker take)
    : wm_protocols_(InternAtom(connection, "WM_PROTOCOLS")),
      wm_delete_window_(InternAtom(connection, "WM_DELETE_WINDOW")),
      take_(std::move(take)) {}

bool X11CloseMessages::nativeEventFilter(const QByteArray& event_type,
                                         void* message,
                                         qintptr* result) {
  if (event_type != "xcb_generic_event_t")
    return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
    return false;
  const auto* client_message =
      static_cast<const xcb_client_message_event_t*>(message);
  if (client_message->format != 32)
    return false;
  if (client_message->type != wm_protocols_ ||
      client_message->data.data32[0] != wm_delete_window_) {
    return false;
  }
  return take_(client_message->window);
}

}  // namespace backend_qt
