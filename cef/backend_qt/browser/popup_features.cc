/*
 * Translates the engine's description of a requested window into the CEF types a pop-up request
 * carries, keeping no state.
 */
#include "cef/backend_qt/browser/popup_features.h"

namespace backend_qt {

cef_window_open_disposition_t PopupDisposition(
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
  // Only a destination outside the four cases gets here.
  return WOD_UNKNOWN;
}

CefPopupFeatures PopupFeatures(const QRect& requested_geometry) {
  CefPopupFeatures features;
  // Valid means width and height above zero; the position may be negative, so 300x200 at (-50, 0)
  // sets all four.
  if (requested_geometry.isValid()) {
    features.x = requested_geometry.x();
    features.y = requested_geometry.y();
    features.width = requested_geometry.width();
    features.height = requested_geometry.height();
    features.x_set = features.y_set = true;
    features.width_set = features.height_set = true;
  }
  return features;
}

}  // namespace backend_qt
