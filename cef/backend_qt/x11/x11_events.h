#ifndef CEF_BACKEND_QT_X11_X11_EVENTS_H_
#define CEF_BACKEND_QT_X11_X11_EVENTS_H_

#include <QByteArray>

#include <xcb/xcb.h>

#include <cstdint>

namespace backend_qt {

// The X event that a native event filter is given as |message|, as an
// |Event|, when it is one of |response_type|, whether the server or another
// client sent it; null for any other event.
template <class Event>
const Event* XcbEventOfType(const QByteArray& event_type,
                            void* message,
                            uint8_t response_type) {
  if (event_type != "xcb_generic_event_t")
    return nullptr;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks events sent by other clients.
  if ((event->response_type & 0x7f) != response_type)
    return nullptr;
  return static_cast<const Event*>(message);
}

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_X11_X11_EVENTS_H_
