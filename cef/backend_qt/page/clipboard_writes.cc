#include "page/clipboard_writes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWidget>

#include <chrono>

namespace backend_qt {

namespace {

// How long a press counts as the user's, as Chromium's transient user
// activation.
constexpr std::chrono::seconds kActivationLifespan{5};

// The presses that activate a page in Chromium: a mouse button, and a key
// other than Escape and modifiers.
bool Activates(const QEvent& event) {
  if (event.type() == QEvent::MouseButtonPress)
    return true;
  if (event.type() != QEvent::KeyPress)
    return false;
  const auto& key = static_cast<const QKeyEvent&>(event);
  switch (key.key()) {
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
      return false;
    default:
      return !key.isAutoRepeat();
  }
}

}  // namespace

ClipboardWrites::ClipboardWrites(QWebEnginePage* page, QWidget* view)
    : QObject(view), page_(page), view_(view) {
  Allow(false);
  expiry_.setSingleShot(true);
  expiry_.setInterval(kActivationLifespan);
  connect(&expiry_, &QTimer::timeout, this, [this] { Allow(false); });
  // The engine's widgets inside the view get the input, and they come and
  // go with the page's renderer: every press is looked at on its way.
  QCoreApplication::instance()->installEventFilter(this);
}

bool ClipboardWrites::eventFilter(QObject* watched, QEvent* event) {
  if (Activates(*event) && watched->isWidgetType() &&
      view_->isAncestorOf(static_cast<QWidget*>(watched))) {
    Allow(true);
    expiry_.start();
  }
  return false;
}

void ClipboardWrites::Allow(bool allowed) {
  page_->settings()->setAttribute(
      QWebEngineSettings::JavascriptCanAccessClipboard, allowed);
}

}  // namespace backend_qt
