#ifndef CEF_BACKEND_QT_WINDOW_CONTEXT_MENU_H_
#define CEF_BACKEND_QT_WINDOW_CONTEXT_MENU_H_

#include <QObject>

#include "cef/backend_qt/window/window_feature.h"

class QPoint;

namespace backend_qt {

// The page's context menu (page/page_context_menu.h), whose entries away
// from text are the window's commands (window_commands.h), with their
// names and enabled state.
class ContextMenu : public QObject, public WindowFeature {
 public:
  explicit ContextMenu(WindowParts& parts);

 private:
  void Show(const QPoint& position);

  QWebEngineView* const view_;
  const WindowCommands& commands_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_CONTEXT_MENU_H_
