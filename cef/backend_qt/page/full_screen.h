#ifndef CEF_BACKEND_QT_PAGE_FULL_SCREEN_H_
#define CEF_BACKEND_QT_PAGE_FULL_SCREEN_H_

#include <QObject>
#include <QRect>

class QShortcut;
class QWebEngineFullScreenRequest;
class QWebEnginePage;
class QWidget;

namespace backend_qt {

// Lets an element of |page| go full screen inside the browser's own window,
// as a windowed browser of the engine API does: the window fills the screen
// while the page is full screen, Escape or the page itself ends it, and the
// window then gets back the size and position it had. Owned by the window.
class FullScreen : public QObject {
 public:
  FullScreen(QWebEnginePage* page, QWidget* window);

 private:
  void OnRequest(QWebEngineFullScreenRequest request);

  QWebEnginePage* const page_;
  QWidget* const window_;
  QShortcut* const escape_;
  // The window's state and geometry before it went full screen.
  Qt::WindowStates saved_state_;
  QRect saved_geometry_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_FULL_SCREEN_H_
