#include "cef/backend_qt/page/page_context_menu.h"

#include <QAction>
#include <QMenu>
#include <QPoint>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "cef/backend_qt/base/own_world.h"
#include "cef/backend_qt/page/page_printing.h"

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

void AddPageEntries(QMenu* menu, QWebEngineView* view, PagePrinting* printing) {
  QWebEnginePage* page = view->page();
  AddPageAction(menu, page, QStringLiteral("Back"),
                view->history()->canGoBack(), QWebEnginePage::Back);
  AddPageAction(menu, page, QStringLiteral("Forward"),
                view->history()->canGoForward(), QWebEnginePage::Forward);
  // The engine asks the page's leave-page prompt first.
  AddPageAction(menu, page, QStringLiteral("Reload"), true,
                QWebEnginePage::Reload);
  menu->addSeparator();
  AddEntry(menu, QStringLiteral("Print\u2026"), true, printing,
           [printing] { printing->ShowDialog(); });
  // The engine opens the source as a new window, through the pop-up path;
  // it has none for a page that is a source view already.
  AddPageAction(menu, page, QStringLiteral("View source"),
                page->action(QWebEnginePage::ViewSource)->isEnabled(),
                QWebEnginePage::ViewSource);
}

}  // namespace

void ShowPageContextMenu(QWebEngineView* view,
                         PagePrinting* printing,
                         const QPoint& position) {
  const QWebEngineContextMenuRequest* request = view->lastContextMenuRequest();
  if (!request)
    return;
  auto* menu = new QMenu(view);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (request->isContentEditable()) {
    AddEditEntries(menu, view->page(), request->editFlags());
  } else if (!request->selectedText().isEmpty()) {
    AddPageAction(menu, view->page(), QStringLiteral("Copy"),
                  request->editFlags().testFlag(EditFlag::CanCopy),
                  QWebEnginePage::Copy);
  } else {
    AddPageEntries(menu, view, printing);
  }
  menu->popup(position);
}

}  // namespace backend_qt
