/*
 * Picks window managers' close requests out of Qt's native X11 event stream and offers each to the
 * taker, whose answer decides whether Qt sees it.
 */
#include "x11/x11_close_messages.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include "x11/x11_atoms.h"

namespace cef_runtime {

X11CloseMessages::X11CloseMessages(Taker take) : take_(std::move(take)) {}

bool X11CloseMessages::nativeEventFilter(const QByteArray& event_type,
                                         void* message,
                                         qintptr* result) {
  if (event_type != "xcb_generic_event_t")
    return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks events sent by another client: 161 becomes 33, a client message.
  if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
    return false;
  const auto* client_message =
      static_cast<const xcb_client_message_event_t*>(message);
  if (client_message->format != 32)
    return false;

  // Looked up once; a zero atom, meaning no answer, is asked for again next time.
  if (!wm_protocols_) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
      return false;
    wm_protocols_ = InternAtom(x11->connection(), "WM_PROTOCOLS");
    wm_delete_window_ = InternAtom(x11->connection(), "WM_DELETE_WINDOW");
  }
  if (client_message->type != wm_protocols_ ||
      client_message->data.data32[0] != wm_delete_window_) {
    return false;
  }
  // True ends Qt's handling; false leaves the ordinary close to Qt.
  return take_(client_message->window);
}

}  // namespace cef_runtime
