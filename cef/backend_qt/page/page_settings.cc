#include "cef/backend_qt/page/page_settings.h"

#include <QWebEngineSettings>

namespace backend_qt {

void ApplyPageSettings(QWebEngineSettings* page_settings,
                       const CefBrowserSettings& settings) {
  // A failed sub-frame is told from an empty one by the engine's error
  // document, which SubFrameFailures hides until the client's page takes
  // its place.
  page_settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, true);
  if (settings.javascript != STATE_DEFAULT) {
    page_settings->setAttribute(QWebEngineSettings::JavascriptEnabled,
                                settings.javascript == STATE_ENABLED);
  }
}

}  // namespace backend_qt
