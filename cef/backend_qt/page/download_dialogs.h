#ifndef CEF_BACKEND_QT_PAGE_DOWNLOAD_DIALOGS_H_
#define CEF_BACKEND_QT_PAGE_DOWNLOAD_DIALOGS_H_

#include <QString>

#include <functional>

class QUrl;
class QWidget;

namespace backend_qt {

// What the user is asked and told about a page's download, over the window
// that asked for it (or on their own once that window is gone). Each is
// modal to that window only and returns at once: the page and the other
// windows go on running.

// Asks where to save a download, in |directory| with |suggested_name|
// preselected. |chosen| gets the path, or an empty one when the user
// cancelled or the window went away first.
void AskWhereToSave(QWidget* window,
                    const QString& directory,
                    const QString& suggested_name,
                    std::function<void(const QString& path)> chosen);

enum class MultipleDownloads { kAllow, kBlock, kDismissed };

// Asks, as Chromium does, whether the page at |page_url| may download
// several files; |answered| gets the answer once, kDismissed when the
// window went away first.
void AskForMultipleDownloads(QWidget* window,
                             const QUrl& page_url,
                             std::function<void(MultipleDownloads)> answered);

// Whether a save dialog of |window| is open.
bool HasSaveDialog(const QWidget* window);

// Tells the user that |path| could not be written and why; |answered| is
// called once the message has gone.
void TellSaveFailed(QWidget* window,
                    const QString& path,
                    const QString& reason,
                    std::function<void()> answered);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_DOWNLOAD_DIALOGS_H_
