#ifndef CEF_BACKEND_QT_BROWSER_WINDOW_PLACEMENT_H_
#define CEF_BACKEND_QT_BROWSER_WINDOW_PLACEMENT_H_

#include "include/cef_base.h"

class QWidget;

namespace backend_qt {

// Gives the new |window| its initial geometry (InitialWindowGeometry) on
// the primary screen.
void PlaceNewWindow(QWidget* window, const CefWindowInfo& window_info);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_WINDOW_PLACEMENT_H_
