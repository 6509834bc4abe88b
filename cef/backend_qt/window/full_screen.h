#ifndef CEF_BACKEND_QT_WINDOW_FULL_SCREEN_H_
#define CEF_BACKEND_QT_WINDOW_FULL_SCREEN_H_

#include <QObject>
#include <QRect>

#include "cef/backend_qt/window/window_feature.h"

class QShortcut;
class QWebEngineFullScreenRequest;
class QWebEnginePage;
class QWidget;

namespace backend_qt {

// Lets an element of the page go full screen inside the browser's own
// window, as a windowed browser of the engine API does: the window fills
// the screen while the page is full screen, Escape or the page itself ends
// it, and the window then gets back the size and position it had. The
// user's command puts the window itself full screen, as Chromium's F11
// does; the page's full screen then comes and goes inside it.
class FullScreen : public QObject, public WindowFeature {
 public:
  explicit FullScreen(WindowParts& parts);

 private:
  // Ends whichever full screen is on, or puts the window full screen. The
  // engine takes Escape for itself, so as in Chromium only the user's key
  // ends the window's own full screen.
  void Toggle();
  void OnRequest(QWebEngineFullScreenRequest request);
  void Fill();
  void GiveBack();

  QWebEnginePage* const page_;
  QWidget* const window_;
  QShortcut* const escape_;
  // The window's state and geometry before it went full screen.
  Qt::WindowStates saved_state_;
  QRect saved_geometry_;
  // Whether Toggle put the window full screen, and whether the page is full
  // screen inside it.
  bool by_key_ = false;
  bool page_inside_ = false;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_FULL_SCREEN_H_
