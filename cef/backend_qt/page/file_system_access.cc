#include "cef/backend_qt/page/file_system_access.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineView>

#include <memory>

#include "cef/backend_qt/page/browser_page.h"
#include "cef/backend_qt/page/picked_files.h"

namespace backend_qt {

namespace {

// Names the runtime's write questions among a window's children.
constexpr char kWriteQuestionName[] = "ravelune-write-question";

using Request = QWebEngineFileSystemAccessRequest;

// Qt WebEngine 6.4 names the path as a bare path, later engines as a file
// URL.
QString LocalPath(const QUrl& url) {
  return url.isLocalFile() ? url.toLocalFile() : url.path();
}

// Asks, over the page's window, whether the page may change the files in
// |folder|, as Chromium asks before a page writes in a folder it opened.
void AskToWrite(BrowserPage* page, const QString& folder, Request request) {
  QWidget* view = QWebEngineView::forPage(page);
  auto* box = new QMessageBox(view ? view->window() : nullptr);
  box->setObjectName(QString::fromLatin1(kWriteQuestionName));
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(view ? Qt::WindowModal : Qt::ApplicationModal);
  box->setWindowTitle(QStringLiteral("Save changes?"));
  box->setTextFormat(Qt::PlainText);
  box->setText(QStringLiteral("Let this page change the files in “%1”?")
                   .arg(QFileInfo(folder).fileName()));
  QPushButton* save =
      box->addButton(QStringLiteral("&Save changes"), QMessageBox::AcceptRole);
  box->addButton(QMessageBox::Cancel);
  box->setDefaultButton(QMessageBox::Cancel);
  // One answer, whichever way the box goes; closed with its window it
  // refuses.
  auto answered = std::make_shared<bool>(false);
  QObject::connect(box, &QMessageBox::buttonClicked,
                   [request, save, answered](QAbstractButton* button) mutable {
                     *answered = true;
                     if (button == save)
                       request.accept();
                     else
                       request.reject();
                   });
  QObject::connect(box, &QObject::destroyed, [request, answered]() mutable {
    if (!*answered)
      request.reject();
  });
  box->open();
}

}  // namespace

bool HasWriteQuestion(const QWidget* window) {
  return window->findChild<QMessageBox*>(
      QString::fromLatin1(kWriteQuestionName), Qt::FindDirectChildrenOnly);
}

void AnswerFileSystemAccess(BrowserPage* page,
                            const PickedFiles& picked,
                            Request request) {
  const QString path = LocalPath(request.filePath());
  const Request::AccessFlags wanted = request.accessFlags();
  if (request.handleType() == Request::File) {
    const PickedFiles::Grant grant = picked.ForFile(path);
    // Whatever is granted includes reading.
    if (grant.read && (grant.write || !(wanted & Request::Write)))
      request.accept();
    else
      request.reject();
    return;
  }
  if (!picked.IsChosenFolder(path)) {
    request.reject();
    return;
  }
  if (wanted & Request::Write)
    AskToWrite(page, path, request);
  else
    request.accept();
}

}  // namespace backend_qt
