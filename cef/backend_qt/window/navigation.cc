#include "cef/backend_qt/window/navigation.h"

#include <QAction>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "cef/backend_qt/window/window_commands.h"

namespace backend_qt {

Navigation::Navigation(WindowParts& parts) {
  QWebEnginePage* page = parts.page;
  QWebEngineView* view = parts.view;
  const auto trigger = [page](QWebEnginePage::WebAction action) {
    return [page, action] { page->triggerAction(action); };
  };
  parts.commands.Define(WindowCommand::kBack, trigger(QWebEnginePage::Back),
                        [view] { return view->history()->canGoBack(); });
  parts.commands.Define(WindowCommand::kForward,
                        trigger(QWebEnginePage::Forward),
                        [view] { return view->history()->canGoForward(); });
  // The engine asks the page's leave-page prompt first. A page whose
  // process ended comes back at its own address, not the stand-in's.
  const auto reload = [page, &parts](QWebEnginePage::WebAction action) {
    return [page, action, bring_back = parts.bring_back_crashed_page] {
      if (!bring_back())
        page->triggerAction(action);
    };
  };
  parts.commands.Define(WindowCommand::kReload, reload(QWebEnginePage::Reload));
  parts.commands.Define(WindowCommand::kReloadIgnoringCache,
                        reload(QWebEnginePage::ReloadAndBypassCache));
  // The engine opens the source as a new window, through the pop-up path;
  // it has none for a page that is a source view already.
  parts.commands.Define(
      WindowCommand::kViewSource, trigger(QWebEnginePage::ViewSource),
      [page] { return page->action(QWebEnginePage::ViewSource)->isEnabled(); });
}

}  // namespace backend_qt
