#ifndef CEF_BACKEND_QT_PAGE_PAGE_SETTINGS_H_
#define CEF_BACKEND_QT_PAGE_PAGE_SETTINGS_H_

#include "include/cef_base.h"

class QWebEngineSettings;

namespace backend_qt {

// Sets up a browser's page settings before the page is shown: the client's
// |settings|, and the engine's error documents, by which failed sub-frames
// are found.
void ApplyPageSettings(QWebEngineSettings* page_settings,
                       const CefBrowserSettings& settings);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_PAGE_SETTINGS_H_
