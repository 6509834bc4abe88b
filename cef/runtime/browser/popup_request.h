#ifndef CEF_RUNTIME_BROWSER_POPUP_REQUEST_H_
#define CEF_RUNTIME_BROWSER_POPUP_REQUEST_H_

#include "browser_events.h"

class QWebEngineNewWindowRequest;

namespace cef_runtime {

// A page's request for a new window, read from the engine's. The engine's
// request takes the new window's page while the page's signal runs.
struct QtPopupRequest : PopupRequest {
  explicit QtPopupRequest(QWebEngineNewWindowRequest& request);

  QWebEngineNewWindowRequest& engine_request;
};

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_BROWSER_POPUP_REQUEST_H_
