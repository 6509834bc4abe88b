#ifndef CEF_BACKEND_QT_PAGE_BROWSER_PAGE_H_
#define CEF_BACKEND_QT_PAGE_BROWSER_PAGE_H_

#include <QPointer>
#include <QWebEnginePage>

#include <cstdint>
#include <vector>

#include "cef/backend_qt/page/kept_files.h"
#include "cef/backend_qt/page/picked_files.h"
#include "cef/core/browser_events.h"

class QDialog;

namespace backend_qt {

class SubFrameFailures;

// The page of one browser. Its JavaScript dialogs (alert, confirm, prompt
// and the leave-page prompt) block only its own window and are reported to
// the browser's events, as are its answers to close requests and its failed
// sub-frames; its console output goes to the client first, less the
// sub-frame finder's own requests, which no one else sees. What the user
// picks in its file dialogs is all that its file-system handles may reach;
// the content of an existing file picked to save to is kept until the
// page's write replaced it.
class BrowserPage : public QWebEnginePage {
 public:
  BrowserPage(cef_core::BrowserEvents& events,
              QWebEngineProfile* profile,
              QObject* parent);

  bool has_open_dialogs() const { return !open_dialogs_.empty(); }
  // Answers every dialog still open with cancel.
  void CancelDialogs();

  // Says in the page's console, as Chromium does, that the local-file rule
  // kept it from loading |url|.
  void SayLoadBlocked(const QUrl& url);

  // Replaces the document of the failed sub-frame |frame_id|, as reported
  // to the events, with |html|.
  void ShowFrameDocument(int64_t frame_id, const QString& html);

 protected:
  QStringList chooseFiles(FileSelectionMode mode,
                          const QStringList& old_files,
                          const QStringList& accepted_types) override;
  void javaScriptAlert(const QUrl& origin, const QString& message) override;
  bool javaScriptConfirm(const QUrl& origin, const QString& message) override;
  bool javaScriptPrompt(const QUrl& origin,
                        const QString& message,
                        const QString& default_value,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                const QString& message,
                                int line,
                                const QString& source) override;

 private:
  enum class Kind { kAlert, kConfirm, kPrompt, kLeavePage };

  // Shows the dialog until it is answered; true for OK (or Leave).
  bool Ask(Kind kind,
           const QUrl& origin,
           const QString& message,
           QString* text);
  // The engine closed the window: tells the events whether the page's own
  // script did.
  void OnWindowCloseRequested();

  cef_core::BrowserEvents& events_;
  // Owned by the page.
  SubFrameFailures* const sub_frame_failures_;
  std::vector<QPointer<QDialog>> open_dialogs_;
  PickedFiles picked_files_;
  KeptFiles kept_files_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_BROWSER_PAGE_H_
