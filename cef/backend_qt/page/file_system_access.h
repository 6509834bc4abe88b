#ifndef CEF_BACKEND_QT_PAGE_FILE_SYSTEM_ACCESS_H_
#define CEF_BACKEND_QT_PAGE_FILE_SYSTEM_ACCESS_H_

class QWebEngineFileSystemAccessRequest;
class QWidget;

namespace backend_qt {

class PickedFiles;
class BrowserPage;

// Answers a file-system access request of |page| from what the user
// picked in its dialogs (|picked|): a picked file as it was picked, a
// chosen folder for reading, and for writing once the user agreed in a
// question over the page's window. Anything else is refused. Engines from
// Qt WebEngine 6.8 on grant picked files themselves and ask only for
// folders.
void AnswerFileSystemAccess(BrowserPage* page,
                            const PickedFiles& picked,
                            QWebEngineFileSystemAccessRequest request);

// Whether |window| shows such a question; it goes with its window, which
// refuses the write.
bool HasWriteQuestion(const QWidget* window);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_FILE_SYSTEM_ACCESS_H_
