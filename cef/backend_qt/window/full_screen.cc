/*
 * Two paths share one saved window state: OnRequest follows the page's requests, Toggle the user's
 * command, and by_key_ tells whether the user's command filled the window. Fill saves state and
 * geometry before the window grows, and GiveBack needs them to put it back.
 */
#include "cef/backend_qt/window/full_screen.h"

#include <QShortcut>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "cef/backend_qt/window/window_commands.h"

namespace backend_qt {

FullScreen::FullScreen(WindowParts& parts)
    : page_(parts.page),
      window_(parts.view),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), window_)) {
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this,
          [this] { page_->triggerAction(QWebEnginePage::ExitFullScreen); });
  connect(page_, &QWebEnginePage::fullScreenRequested, this,
          &FullScreen::OnRequest);
  parts.commands.Define(WindowCommand::kToggleFullScreen, [this] { Toggle(); });
}

void FullScreen::Toggle() {
  if (by_key_) {
    if (page_inside_)
      page_->triggerAction(QWebEnginePage::ExitFullScreen);
    // Cleared here, so that the page's request to leave, if it comes after GiveBack, finds the
    // window already restored and OnRequest returns early.
    page_inside_ = false;
    escape_->setEnabled(false);
    by_key_ = false;
    GiveBack();
    return;
  }
  if (window_->isFullScreen()) {
    page_->triggerAction(QWebEnginePage::ExitFullScreen);
    return;
  }
  by_key_ = true;
  Fill();
}

void FullScreen::OnRequest(QWebEngineFullScreenRequest request) {
  const bool on = request.toggleOn();
  request.accept();
  if (by_key_) {
    // The window is the user's to restore, so only the Escape shortcut follows the page.
    page_inside_ = on;
    escape_->setEnabled(on);
    return;
  }
  if (on == window_->isFullScreen())
    return;
  escape_->setEnabled(on);
  if (on)
    Fill();
  else
    GiveBack();
}

void FullScreen::Fill() {
  saved_state_ = window_->windowState();
  saved_geometry_ = window_->geometry();
  window_->showFullScreen();
}

void FullScreen::GiveBack() {
  window_->setWindowState(saved_state_);
  // A maximized window gets its size from its state.
  if (!(saved_state_ & Qt::WindowMaximized))
    window_->setGeometry(saved_geometry_);
}

}  // namespace backend_qt
