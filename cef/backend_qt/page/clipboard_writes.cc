#include "cef/backend_qt/page/clipboard_writes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWidget>

#include <chrono>

#include "cef/backend_qt/base/user_activation.h"

namespace backend_qt {

namespace {

// How long a press counts as the user's, as Chromium's transient user
// activation.
constexpr std::chrono::seconds kActivationLifespan{5};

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
  if (IsUserActivation(*event) && watched->isWidgetType() &&
      view_->isAncestorOf(static_cast<QWidget*>(watched))) {
    // While the timer runs the switch is on already; each change of it is
    // sent to the page's renderer, so a typed word sends it once.
    if (!expiry_.isActive())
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
