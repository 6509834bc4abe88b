#include "cef/backend_qt/page/browser_page.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineFileSystemAccessRequest>
#include <QWebEngineView>

#include <algorithm>

#include "cef/backend_qt/base/engine_url.h"
#include "cef/backend_qt/base/own_world.h"
#include "cef/backend_qt/base/qt_strings.h"
#include "cef/backend_qt/base/script_literal.h"
#include "cef/backend_qt/page/file_system_access.h"
#include "cef/backend_qt/page/own_close_check.h"
#include "cef/backend_qt/page/sub_frame_failures.h"

namespace backend_qt {

namespace {

// The engine hands its leave-page prompt to javaScriptConfirm with this
// fixed text, translated in this context; nothing else marks it.
bool IsLeavePagePrompt(const QString& message) {
  return message ==
         QCoreApplication::translate(
             "QWebEnginePage",
             "Are you sure you want to leave this page? Changes that you "
             "made may not be saved.");
}

// Marks a dialog that a close answered, not the user.
constexpr char kCancelledByClose[] = "ravelune-cancelled-by-close";

QString CaptionFor(const QUrl& origin) {
  QString who = origin.host();
  if (who.isEmpty())
    return QStringLiteral("This page says");
  if (origin.port() != -1)
    who += QLatin1Char(':') + QString::number(origin.port());
  return QStringLiteral("%1 says").arg(who);
}

}  // namespace

BrowserPage::BrowserPage(cef_core::BrowserEvents& events,
                         QWebEngineProfile* profile,
                         QObject* parent)
    : QWebEnginePage(profile, parent),
      events_(events),
      sub_frame_failures_(new SubFrameFailures(this, events)) {
  connect(this, &QWebEnginePage::windowCloseRequested, this,
          &BrowserPage::OnWindowCloseRequested);
  connect(this, &QWebEnginePage::fileSystemAccessRequested, this,
          [this](QWebEngineFileSystemAccessRequest request) {
            AnswerFileSystemAccess(this, picked_files_, request);
          });
}

void BrowserPage::OnWindowCloseRequested() {
  // The engine closes the window when it ended a close request (the page
  // agreed, or on a loaded machine the engine went on whatever the user
  // answered) and when the page calls window.close(); only the page can
  // tell which.
  QPointer<BrowserPage> self(this);
  CheckPageClosedItself(this, [self](bool closed_itself) {
    if (!self)
      return;
    if (closed_itself)
      self->events_.PageAskedToClose();
    else
      self->events_.PageAgreedToClose();
  });
}

void BrowserPage::CancelDialogs() {
  for (const QPointer<QDialog>& dialog : open_dialogs_) {
    if (!dialog)
      continue;
    // A leave-page prompt cancelled so is no "stay" of the user's.
    dialog->setProperty(kCancelledByClose, true);
    dialog->reject();
  }
}

void BrowserPage::SayLoadBlocked(const QUrl& url) {
  const QString message =
      QStringLiteral("Not allowed to load local resource: ") +
      url.toString(QUrl::FullyEncoded);
  // In the runtime's own world, so that nothing the page defined runs.
  RunInOwnWorld(
      this, QStringLiteral("console.error(%1)").arg(ScriptLiteral(message)));
}

void BrowserPage::ShowFrameDocument(int64_t frame_id, const QString& html) {
  sub_frame_failures_->ShowDocument(frame_id, html);
}

QStringList BrowserPage::chooseFiles(FileSelectionMode mode,
                                     const QStringList& old_files,
                                     const QStringList& accepted_types) {
  const QStringList chosen =
      QWebEnginePage::chooseFiles(mode, old_files, accepted_types);
  switch (mode) {
    case FileSelectOpen:
    case FileSelectOpenMultiple:
      picked_files_.Add(PickedFiles::Kind::kOpened, chosen);
      break;
    case FileSelectSave:
      // Before the engine empties it.
      for (const QString& path : chosen)
        kept_files_.Keep(path);
      picked_files_.Add(PickedFiles::Kind::kSaved, chosen);
      break;
    case FileSelectUploadFolder:
      picked_files_.Add(PickedFiles::Kind::kFolder, chosen);
      break;
  }
  return chosen;
}

void BrowserPage::javaScriptAlert(const QUrl& origin, const QString& message) {
  Ask(Kind::kAlert, origin, message, nullptr);
}

bool BrowserPage::javaScriptConfirm(const QUrl& origin,
                                    const QString& message) {
  return Ask(IsLeavePagePrompt(message) ? Kind::kLeavePage : Kind::kConfirm,
             origin, message, nullptr);
}

bool BrowserPage::javaScriptPrompt(const QUrl& origin,
                                   const QString& message,
                                   const QString& default_value,
                                   QString* result) {
  QString text = default_value;
  if (!Ask(Kind::kPrompt, origin, message, &text))
    return false;
  *result = text;
  return true;
}

void BrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                           const QString& message,
                                           int line,
                                           const QString& source) {
  // The engine's own error document is the runtime's means of finding
  // failed frames, never the page's: what it writes is nobody's.
  if (sub_frame_failures_->TakeCheckRequest(message) ||
      source.startsWith(QLatin1String(kEngineErrorAddress)))
    return;
  if (!events_.ConsoleMessage(ToCef(message), ToCef(source), line))
    QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
}

bool BrowserPage::Ask(Kind kind,
                      const QUrl& origin,
                      const QString& message,
                      QString* text) {
  if (!events_.DialogOpened(kind == Kind::kLeavePage))
    return false;
  QWidget* view = QWebEngineView::forPage(this);
  QDialog dialog(view ? view->window() : nullptr);
  // Only the page's window is blocked; the others can still be moved,
  // focused and closed.
  dialog.setWindowModality(Qt::WindowModal);

  auto* layout = new QVBoxLayout(&dialog);
  // The page's words are shown as they are, never as markup.
  auto* label = new QLabel(&dialog);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  layout->addWidget(label);

  QLineEdit* field = nullptr;
  if (kind == Kind::kPrompt) {
    field = new QLineEdit(*text, &dialog);
    // Typing replaces the default text, as in Chromium.
    field->selectAll();
    layout->addWidget(field);
  }

  auto* buttons = new QDialogButtonBox(&dialog);
  layout->addWidget(buttons);
  QPushButton* accept = nullptr;
  if (kind == Kind::kLeavePage) {
    dialog.setWindowTitle(QStringLiteral("Leave site?"));
    label->setText(QStringLiteral("Changes you made may not be saved."));
    accept = buttons->addButton(QStringLiteral("Leave"),
                                QDialogButtonBox::AcceptRole);
  } else {
    dialog.setWindowTitle(CaptionFor(origin));
    label->setText(message);
    accept = buttons->addButton(QDialogButtonBox::Ok);
  }
  if (kind != Kind::kAlert)
    buttons->addButton(QDialogButtonBox::Cancel);
  // Return takes the default button; Escape rejects, as a dialog does.
  accept->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog,
                   &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog,
                   &QDialog::reject);

  open_dialogs_.push_back(&dialog);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  open_dialogs_.erase(
      std::find(open_dialogs_.begin(), open_dialogs_.end(), &dialog));

  if (kind == Kind::kLeavePage && !accepted &&
      !dialog.property(kCancelledByClose).toBool()) {
    events_.PageRefusedToClose();
  }
  events_.DialogReturned();
  if (accepted && field)
    *text = field->text();
  return accepted;
}

}  // namespace backend_qt
