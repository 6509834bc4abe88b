#ifndef CEF_BACKEND_QT_PAGE_PAGE_CONTEXT_MENU_H_
#define CEF_BACKEND_QT_PAGE_PAGE_CONTEXT_MENU_H_

#include <QString>

#include <functional>
#include <vector>

class QPoint;
class QWebEngineView;

namespace backend_qt {

// An entry of the menu: its text, whether it can act now, and what it does.
// A separator has no text.
struct MenuEntry {
  static MenuEntry Separator() { return {}; }

  QString text;
  bool enabled = false;
  std::function<void()> run;
};

// Opens at |position| (screen coordinates) the menu for the engine's last
// context-menu request on |view|, holding only entries the runtime carries
// out, as the framework's default menu does: in a text field Undo, Redo,
// Cut, Copy, Paste, Delete and Select all; on a selection Copy; elsewhere
// |page_entries|. Entries that cannot act now are shown disabled.
void ShowPageContextMenu(QWebEngineView* view,
                         const std::vector<MenuEntry>& page_entries,
                         const QPoint& position);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_PAGE_CONTEXT_MENU_H_
