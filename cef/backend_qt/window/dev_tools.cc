#include "cef/backend_qt/window/dev_tools.h"

#include <QWebEnginePage>
#include <QWebEngineView>

#include "cef/backend_qt/window/window_commands.h"

namespace backend_qt {

namespace {

// DevTools' window, while they are open.
QWidget* OpenWindow(QWebEnginePage* inspected) {
  return QWebEngineView::forPage(inspected->devToolsPage());
}

}  // namespace

DevTools::DevTools(WindowParts& parts)
    : page_(parts.page), open_window_(parts.open_dev_tools_window) {
  parts.commands.Define(WindowCommand::kDevTools, [this] { Toggle(); });
}

DevTools::~DevTools() {
  // Through their own window's close, as the user's.
  if (QWidget* tools = OpenWindow(page_))
    tools->close();
}

void DevTools::Toggle() {
  if (QWidget* tools = OpenWindow(page_)) {
    tools->close();
    return;
  }
  open_window_();
}

}  // namespace backend_qt
