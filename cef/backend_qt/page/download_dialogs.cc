#include "cef/backend_qt/page/download_dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include <memory>
#include <utility>

namespace backend_qt {

namespace {

// Names the runtime's save dialogs among a window's children.
constexpr char kSaveDialogName[] = "ravelune-save-dialog";

void OpenOver(QWidget* window, QDialog* dialog) {
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Modal to its window only, without a nested event loop; on its own, once
  // the window is gone, it still keeps the user's attention.
  dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  dialog->open();
}

}  // namespace

void AskWhereToSave(QWidget* window,
                    const QString& directory,
                    const QString& suggested_name,
                    std::function<void(const QString& path)> chosen) {
  auto* dialog = new QFileDialog(window, QFileDialog::tr("Save File"));
  dialog->setObjectName(QString::fromLatin1(kSaveDialogName));
  // Qt's own dialog keeps its history in Qt's settings, which stay off
  // disk; a desktop's native one would record the file as recently used.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setDirectory(directory);
  dialog->selectFile(suggested_name);
  // Exactly one answer, whichever way the dialog goes: chosen, cancelled,
  // or destroyed with its window.
  auto answer =
      std::make_shared<std::function<void(const QString&)>>(std::move(chosen));
  auto give = [answer](const QString& path) {
    if (!*answer)
      return;
    std::function<void(const QString&)> once = std::move(*answer);
    *answer = nullptr;
    once(path);
  };
  QObject::connect(dialog, &QFileDialog::fileSelected, give);
  QObject::connect(dialog, &QObject::destroyed, [give] { give(QString()); });
  OpenOver(window, dialog);
}

void AskForMultipleDownloads(QWidget* window,
                             const QUrl& page_url,
                             std::function<void(MultipleDownloads)> answered) {
  auto* question = new QMessageBox(
      QMessageBox::Question, QMessageBox::tr("Download multiple files"),
      QMessageBox::tr("This page wants to download multiple files"),
      QMessageBox::NoButton, window);
  question->setInformativeText(
      page_url
          .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath |
                    QUrl::RemoveQuery | QUrl::RemoveFragment)
          .toDisplayString());
  QPushButton* allow =
      question->addButton(QMessageBox::tr("&Allow"), QMessageBox::AcceptRole);
  QPushButton* block =
      question->addButton(QMessageBox::tr("&Block"), QMessageBox::RejectRole);
  // Return, Escape and the question's close button block, as refusing is
  // what keeps the user's folder as it was.
  question->setDefaultButton(block);
  auto answer = std::make_shared<std::function<void(MultipleDownloads)>>(
      std::move(answered));
  auto give = [answer](MultipleDownloads given) {
    if (!*answer)
      return;
    std::function<void(MultipleDownloads)> once = std::move(*answer);
    *answer = nullptr;
    once(given);
  };
  QObject::connect(question, &QMessageBox::buttonClicked,
                   [give, allow, block](QAbstractButton* button) {
                     if (button == allow)
                       give(MultipleDownloads::kAllow);
                     else if (button == block)
                       give(MultipleDownloads::kBlock);
                   });
  QObject::connect(question, &QObject::destroyed,
                   [give] { give(MultipleDownloads::kDismissed); });
  OpenOver(window, question);
}

bool HasSaveDialog(const QWidget* window) {
  return window->findChild<QFileDialog*>(QString::fromLatin1(kSaveDialogName),
                                         Qt::FindDirectChildrenOnly);
}

void TellSaveFailed(QWidget* window,
                    const QString& path,
                    const QString& reason,
                    std::function<void()> answered) {
  auto* message =
      new QMessageBox(QMessageBox::Warning, QMessageBox::tr("Download failed"),
                      QMessageBox::tr("\"%1\" could not be saved: %2.")
                          .arg(QFileInfo(path).fileName(), reason),
                      QMessageBox::Ok, window);
  message->setInformativeText(path);
  QObject::connect(message, &QObject::destroyed, std::move(answered));
  OpenOver(window, message);
}

}  // namespace backend_qt
