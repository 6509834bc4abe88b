/*
 * Turns the page's full-screen requests into window states; Escape only asks the page to leave,
 * and the request that follows restores the window.
 */
#include "page/full_screen.h"

#include <QShortcut>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWidget>

namespace backend_qt {

FullScreen::FullScreen(QWebEnginePage* page, QWidget* window)
    : QObject(window),
      page_(page),
      window_(window),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), window)) {
  // Off until full screen, which leaves Escape to the page.
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this,
          [this] { page_->triggerAction(QWebEnginePage::ExitFullScreen); });
  connect(page_, &QWebEnginePage::fullScreenRequested, this,
          &FullScreen::OnRequest);
}

void FullScreen::OnRequest(QWebEngineFullScreenRequest request) {
  const bool on = request.toggleOn();
  // A repeated request to enter must not overwrite the saved state with the full-screen one.
  if (on == window_->isFullScreen()) {
    request.accept();
    return;
  }
  request.accept();
  escape_->setEnabled(on);
  if (on) {
    saved_state_ = window_->windowState();
    saved_geometry_ = window_->geometry();
    window_->showFullScreen();
    return;
  }
  window_->setWindowState(saved_state_);
  // Maximized, the window takes its size from that state.
  if (!(saved_state_ & Qt::WindowMaximized))
    window_->setGeometry(saved_geometry_);
}

}  // namespace backend_qt
