/*
 * Builds a new-window request from the engine's own or for DevTools; either way open_in attaches
 * the new window's page.
 */
#include "cef/backend_qt/browser/popup_request.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include "cef/backend_qt/base/qt_strings.h"
#include "cef/backend_qt/base/start_up_marks.h"
#include "cef/backend_qt/browser/popup_features.h"

namespace backend_qt {

// The lambda keeps a reference to the engine's request, so open_in must not run once that request
// is gone.
PopupRequestQt::PopupRequestQt(QWebEngineNewWindowRequest& request)
    : open_in([&request](QWebEnginePage* page) { request.openIn(page); }) {
  MarkMoment("pop-up asked for");
  target_url = ToCef(request.requestedUrl());
  disposition = PopupDisposition(request.destination());
  user_gesture = request.isUserInitiated();
  features = PopupFeatures(request.requestedGeometry());
}

PopupRequestQt PopupRequestQt::ForDevTools(QWebEnginePage& inspected) {
  PopupRequestQt request;
  request.disposition = WOD_NEW_WINDOW;
  request.user_gesture = true;
  // Captured by reference: the inspected page must still exist when open_in runs.
  request.open_in = [&inspected](QWebEnginePage* page) {
    inspected.setDevToolsPage(page);
  };
  return request;
}

}  // namespace backend_qt
