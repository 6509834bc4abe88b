#ifndef CEF_BACKEND_QT_BROWSER_POPUP_FEATURES_H_
#define CEF_BACKEND_QT_BROWSER_POPUP_FEATURES_H_

#include <QRect>
#include <QWebEngineNewWindowRequest>

#include "include/internal/cef_types.h"

namespace backend_qt {

// How the engine's |destination| for a new window is shown, in the engine
// API's words.
cef_window_open_disposition_t PopupDisposition(
    QWebEngineNewWindowRequest::DestinationType destination);

// The place and size a page asked for its new window, from the engine's
// |requested_geometry|: all four, or none where the engine gives no valid
// rectangle.
CefPopupFeatures PopupFeatures(const QRect& requested_geometry);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_POPUP_FEATURES_H_
