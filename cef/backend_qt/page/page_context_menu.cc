/*
 * Builds a menu from the engine's last context-menu request on a view and shows it without
 * blocking. ShowPageContextMenu picks one of three sets of entries, and the helpers before it turn
 * them into actions whose enabled state is fixed while the menu is built. What an entry does runs
 * later, when it is triggered: a web action on the page, a script in the runtime's own world, or
 * the caller's function. No entry keeps the request itself.
 */
#include "cef/backend_qt/page/page_context_menu.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "cef/backend_qt/base/own_world.h"

namespace backend_qt {

namespace {

using EditFlag = QWebEngineContextMenuRequest::EditFlag;

// Deletes the selection where the user edits, as the engine's own Delete
// command does; Qt offers no action for it. The focused element leads into
// the frames of the page's origin, the ones script can reach.
constexpr char kDeleteSelection[] = R"((() => {
  let doc = document;
  while (doc.activeElement && doc.activeElement.contentDocument)
    doc = doc.activeElement.contentDocument;
  doc.execCommand('delete');
})())";

template <class Run>
void AddEntry(QMenu* menu,
              const QString& text,
              bool enabled,
              QObject* receiver,
              Run run) {
  QAction* action = menu->addAction(text);
  action->setEnabled(enabled);
  // The receiver may go before the menu does.
  QObject::connect(action, &QAction::triggered, receiver, run);
}

// The page is also the receiver, so the raw pointer the lambda captures is not used once the page
// is destroyed: Qt drops the connection with it.
void AddPageAction(QMenu* menu,
                   QWebEnginePage* page,
                   const QString& text,
                   bool enabled,
                   QWebEnginePage::WebAction web_action) {
  AddEntry(menu, text, enabled, page,
           [page, web_action] { page->triggerAction(web_action); });
}

void AddEditEntries(QMenu* menu,
                    QWebEnginePage* page,
                    QWebEngineContextMenuRequest::EditFlags flags) {
  AddPageAction(menu, page, QStringLiteral("Undo"),
                flags.testFlag(EditFlag::CanUndo), QWebEnginePage::Undo);
  AddPageAction(menu, page, QStringLiteral("Redo"),
                flags.testFlag(EditFlag::CanRedo), QWebEnginePage::Redo);
  menu->addSeparator();
  AddPageAction(menu, page, QStringLiteral("Cut"),
                flags.testFlag(EditFlag::CanCut), QWebEnginePage::Cut);
  AddPageAction(menu, page, QStringLiteral("Copy"),
                flags.testFlag(EditFlag::CanCopy), QWebEnginePage::Copy);
  AddPageAction(menu, page, QStringLiteral("Paste"),
                flags.testFlag(EditFlag::CanPaste), QWebEnginePage::Paste);
  AddEntry(
      menu, QStringLiteral("Delete"), flags.testFlag(EditFlag::CanDelete), page,
      [page] { RunInOwnWorld(page, QString::fromLatin1(kDeleteSelection)); });
  menu->addSeparator();
  AddPageAction(menu, page, QStringLiteral("Select all"),
                flags.testFlag(EditFlag::CanSelectAll),
                QWebEnginePage::SelectAll);
}

void AddEntries(QMenu* menu,
                QWidget* receiver,
                const std::vector<MenuEntry>& entries) {
  // An entry without text becomes a separator, and its enabled and run are ignored. The others run
  // only while the receiver lives.
  for (const MenuEntry& entry : entries) {
    if (entry.text.isEmpty())
      menu->addSeparator();
    else
      AddEntry(menu, entry.text, entry.enabled, receiver, entry.run);
  }
}

}  // namespace

void ShowPageContextMenu(QWebEngineView* view,
                         const std::vector<MenuEntry>& page_entries,
                         const QPoint& position) {
  const QWebEngineContextMenuRequest* request = view->lastContextMenuRequest();
  if (!request)
    return;
  // The menu has to outlive this call, so it is on the heap: closing it deletes it, and so does
  // destroying the view, its parent.
  auto* menu = new QMenu(view);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // Asked before the selection, so that text selected inside a field gets the full editing menu
  // and not Copy alone.
  if (request->isContentEditable()) {
    AddEditEntries(menu, view->page(), request->editFlags());
  } else if (!request->selectedText().isEmpty()) {
    AddPageAction(menu, view->page(), QStringLiteral("Copy"),
                  request->editFlags().testFlag(EditFlag::CanCopy),
                  QWebEnginePage::Copy);
  } else {
    AddEntries(menu, view, page_entries);
  }
  // Returns at once, unlike exec(), so no nested event loop runs here.
  menu->popup(position);
}

}  // namespace backend_qt
