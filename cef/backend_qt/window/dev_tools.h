#ifndef CEF_BACKEND_QT_WINDOW_DEV_TOOLS_H_
#define CEF_BACKEND_QT_WINDOW_DEV_TOOLS_H_

#include <functional>

#include "cef/backend_qt/window/window_feature.h"

namespace backend_qt {

// The engine's DevTools for the window's page, in a window of their own:
// the user's command opens them, or closes them again as in Chromium, and
// they go with their page.
class DevTools : public WindowFeature {
 public:
  explicit DevTools(WindowParts& parts);
  ~DevTools() override;

 private:
  void Toggle();

  QWebEnginePage* const page_;
  const std::function<void()> open_window_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_DEV_TOOLS_H_
