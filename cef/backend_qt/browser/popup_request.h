#ifndef CEF_BACKEND_QT_BROWSER_POPUP_REQUEST_H_
#define CEF_BACKEND_QT_BROWSER_POPUP_REQUEST_H_

#include <functional>

#include "cef/core/browser_events.h"

class QWebEngineNewWindowRequest;
class QWebEnginePage;

namespace backend_qt {

// A request for a new window: a page's, read from the engine's, or the
// user's for DevTools on a page.
struct PopupRequestQt : cef_core::PopupRequest {
  // The engine's request takes the new window's page while the page's
  // signal runs.
  explicit PopupRequestQt(QWebEngineNewWindowRequest& request);
  // The engine shows its DevTools for |inspected| in the new window's page,
  // which it closes when |inspected| goes. The address is left empty: the
  // engine chooses the front end's.
  static PopupRequestQt ForDevTools(QWebEnginePage& inspected);

  // Puts what the request is for into the new window's page.
  std::function<void(QWebEnginePage*)> open_in;

 private:
  PopupRequestQt() = default;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_POPUP_REQUEST_H_
