#ifndef CEF_BACKEND_QT_BROWSER_POPUP_REQUEST_H_
#define CEF_BACKEND_QT_BROWSER_POPUP_REQUEST_H_

#include "browser_events.h"

class QWebEngineNewWindowRequest;

namespace backend_qt {

// A page's request for a new window, read from the engine's. The engine's
// request takes the new window's page while the page's signal runs.
struct PopupRequestQt : cef_core::PopupRequest {
  explicit PopupRequestQt(QWebEngineNewWindowRequest& request);

  QWebEngineNewWindowRequest& engine_request;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_POPUP_REQUEST_H_
