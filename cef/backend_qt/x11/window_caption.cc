#include "cef/backend_qt/x11/window_caption.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>

#include "cef/backend_qt/x11/x11_atoms.h"
#include "cef/backend_qt/x11/x11_events.h"

namespace backend_qt {

namespace {

struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

constexpr std::chrono::milliseconds kCaptionReadDelay{30};

// The caption as the server holds it now, which may be newer than the
// change being reported.
QString ReadCaption(xcb_connection_t* connection,
                    xcb_window_t window,
                    xcb_atom_t atom) {
  // Lengths are in 32-bit units: ask for all of it, however long.
  const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY,
                       0, UINT32_MAX / 4),
      nullptr));
  if (!reply || reply->format != 8)
    return QString();
  return QString::fromUtf8(
      static_cast<const char*>(xcb_get_property_value(reply.get())),
      xcb_get_property_value_length(reply.get()));
}

}  // namespace

void SetInitialCaption(xcb_connection_t* connection,
                       xcb_window_t window,
                       const QString& caption) {
  if (caption.isEmpty())
    return;
  // As the client writes captions: UTF-8 in both properties.
  const QByteArray text = caption.toUtf8();
  const xcb_atom_t utf8_string = InternAtom(connection, "UTF8_STRING");
  for (const xcb_atom_t property :
       {InternAtom(connection, "_NET_WM_NAME"), xcb_atom_t{XCB_ATOM_WM_NAME}}) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property,
                        utf8_string, 8, static_cast<uint32_t>(text.size()),
                        text.constData());
  }
  xcb_flush(connection);
}

CaptionWatch::CaptionWatch(xcb_connection_t* connection,
                           BrowserWindowFinder find)
    : connection_(connection),
      caption_atom_(InternAtom(connection, "_NET_WM_NAME")),
      find_(std::move(find)) {
  // Short to a listener, long to a flood of titles.
  read_timer_.setInterval(kCaptionReadDelay);
  read_timer_.setSingleShot(true);
  QObject::connect(&read_timer_, &QTimer::timeout,
                   [this] { ReadChangedCaptions(); });
}

bool CaptionWatch::nativeEventFilter(const QByteArray& event_type,
                                     void* message,
                                     qintptr* result) {
  const auto* change = XcbEventOfType<xcb_property_notify_event_t>(
      event_type, message, XCB_PROPERTY_NOTIFY);
  if (!change || change->atom != caption_atom_ ||
      change->state != XCB_PROPERTY_NEW_VALUE) {
    return false;
  }
  if (find_(change->window)) {
    changed_.insert(change->window);
    if (!read_timer_.isActive())
      read_timer_.start();
  }
  // Qt may want the event too.
  return false;
}

void CaptionWatch::ReadChangedCaptions() {
  const std::set<xcb_window_t> changed = std::exchange(changed_, {});
  for (const xcb_window_t id : changed) {
    // A window may have gone meanwhile.
    if (QWidget* window = find_(id)) {
      // Qt's title stays empty, so the name is all screen readers read.
      window->setAccessibleName(ReadCaption(connection_, id, caption_atom_));
    }
  }
}

}  // namespace backend_qt
