#include "cef/backend_qt/page/page_settings.h"

#include <QWebEngineSettings>

#include "cef/backend_qt/page/sub_frame_failures.h"

namespace backend_qt {

void ApplyPageSettings(QWebEngineSettings* page_settings,
                       const CefBrowserSettings& settings) {
  // The client shows its own page for failed loads, so the engine's is
  // left out where a failed sub-frame can be found without it.
  page_settings->setAttribute(QWebEngineSettings::ErrorPageEnabled,
                              SubFrameFailures::WantsEngineErrorPages());
  if (settings.javascript != STATE_DEFAULT) {
    page_settings->setAttribute(QWebEngineSettings::JavascriptEnabled,
                                settings.javascript == STATE_ENABLED);
  }
}

}  // namespace backend_qt
