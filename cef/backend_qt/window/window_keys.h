#ifndef CEF_BACKEND_QT_WINDOW_WINDOW_KEYS_H_
#define CEF_BACKEND_QT_WINDOW_WINDOW_KEYS_H_

#include <QObject>

#include "cef/backend_qt/window/window_feature.h"

namespace backend_qt {

// Runs the window's command of each key press the page declined, as the
// keys of Chromium's app windows do (window_commands.h has which key is
// which command).
class WindowKeys : public QObject, public WindowFeature {
 public:
  explicit WindowKeys(WindowParts& parts);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const WindowCommands& commands_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_WINDOW_KEYS_H_
