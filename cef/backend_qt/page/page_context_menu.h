#ifndef CEF_BACKEND_QT_PAGE_PAGE_CONTEXT_MENU_H_
#define CEF_BACKEND_QT_PAGE_PAGE_CONTEXT_MENU_H_

class QPoint;
class QWebEngineView;

namespace backend_qt {

class PagePrinting;

// Opens at |position| (screen coordinates) the menu for the engine's last
// context-menu request on |view|, holding only entries the runtime carries
// out, as the framework's default menu does: in a text field Undo, Redo,
// Cut, Copy, Paste, Delete and Select all; on a selection Copy; elsewhere
// Back, Forward, Reload, Print (through |printing|) and View source. Entries
// that cannot act now are shown disabled.
void ShowPageContextMenu(QWebEngineView* view,
                         PagePrinting* printing,
                         const QPoint& position);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_PAGE_CONTEXT_MENU_H_
