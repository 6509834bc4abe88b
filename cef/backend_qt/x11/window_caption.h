#ifndef CEF_BACKEND_QT_X11_WINDOW_CAPTION_H_
#define CEF_BACKEND_QT_X11_WINDOW_CAPTION_H_

#include <QAbstractNativeEventFilter>
#include <QTimer>

#include <xcb/xcb.h>

#include <functional>
#include <set>

class QString;
class QWidget;

namespace backend_qt {

// A browser window's caption lives on the X server: the client sets it
// there itself, so Qt never hears of it, and Qt's own title is never used
// (Qt would write the caption its own way: an empty one becomes the
// application's name, "[*]" is a marker, WM_NAME changes encoding).

// Gives a new browser window its first caption; an empty one leaves Qt's
// choice, the application's name.
void SetInitialCaption(xcb_connection_t* connection,
                       xcb_window_t window,
                       const QString& caption);

// Watches the caption of the runtime's browser windows and gives it to
// assistive tools as the window's accessible name. Reading a caption back
// is a round trip to the X server: a page that changes its title thousands
// of times a second would make the browser fall minutes behind, so the
// changes of a moment are read once, together.
class CaptionWatch : public QAbstractNativeEventFilter {
 public:
  // Answers the browser window that the X server knows by an id, or null
  // for any other window (Qt names its own dialogs itself).
  using BrowserWindowFinder = std::function<QWidget*(xcb_window_t)>;

  // |connection| is Qt's own connection to the X server.
  CaptionWatch(xcb_connection_t* connection, BrowserWindowFinder find);

  bool nativeEventFilter(const QByteArray& event_type,
                         void* message,
                         qintptr* result) override;

 private:
  void ReadChangedCaptions();

  xcb_connection_t* const connection_;
  const xcb_atom_t caption_atom_;
  const BrowserWindowFinder find_;
  // Windows whose caption changed since the last read, and the timer that
  // reads them.
  std::set<xcb_window_t> changed_;
  QTimer read_timer_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_X11_WINDOW_CAPTION_H_
