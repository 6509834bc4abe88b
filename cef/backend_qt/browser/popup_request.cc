#include "cef/backend_qt/browser/popup_request.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include "cef/backend_qt/base/qt_strings.h"
#include "cef/backend_qt/base/start_up_marks.h"

namespace backend_qt {

namespace {

cef_window_open_disposition_t ToDisposition(
    QWebEngineNewWindowRequest::DestinationType destination) {
  switch (destination) {
    case QWebEngineNewWindowRequest::InNewWindow:
      return WOD_NEW_WINDOW;
    case QWebEngineNewWindowRequest::InNewTab:
      return WOD_NEW_FOREGROUND_TAB;
    case QWebEngineNewWindowRequest::InNewBackgroundTab:
      return WOD_NEW_BACKGROUND_TAB;
    case QWebEngineNewWindowRequest::InNewDialog:
      return WOD_NEW_POPUP;
  }
  return WOD_UNKNOWN;
}

}  // namespace

PopupRequestQt::PopupRequestQt(QWebEngineNewWindowRequest& request)
    : open_in([&request](QWebEnginePage* page) { request.openIn(page); }) {
  MarkMoment("pop-up asked for");
  target_url = ToCef(request.requestedUrl());
  disposition = ToDisposition(request.destination());
  user_gesture = request.isUserInitiated();
  const QRect geometry = request.requestedGeometry();
  if (geometry.isValid()) {
    features.x = geometry.x();
    features.y = geometry.y();
    features.width = geometry.width();
    features.height = geometry.height();
    features.x_set = features.y_set = true;
    features.width_set = features.height_set = true;
  }
}

PopupRequestQt PopupRequestQt::ForDevTools(QWebEnginePage& inspected) {
  PopupRequestQt request;
  request.disposition = WOD_NEW_WINDOW;
  request.user_gesture = true;
  request.open_in = [&inspected](QWebEnginePage* page) {
    inspected.setDevToolsPage(page);
  };
  return request;
}

}  // namespace backend_qt
