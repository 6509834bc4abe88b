#ifndef CEF_BACKEND_QT_WINDOW_ZOOM_H_
#define CEF_BACKEND_QT_WINDOW_ZOOM_H_

#include "cef/backend_qt/window/window_feature.h"

namespace backend_qt {

// Zooms the window's page through Chromium's levels (zoom_steps.h), and
// back to its actual size.
class Zoom : public WindowFeature {
 public:
  explicit Zoom(WindowParts& parts);
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_ZOOM_H_
