#ifndef CEF_BACKEND_QT_WINDOW_NAVIGATION_H_
#define CEF_BACKEND_QT_WINDOW_NAVIGATION_H_

#include "cef/backend_qt/window/window_feature.h"

namespace backend_qt {

// Moves the window's page through its history, reloads it and opens its
// source: the engine's own actions on the page.
class Navigation : public WindowFeature {
 public:
  explicit Navigation(WindowParts& parts);
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_NAVIGATION_H_
