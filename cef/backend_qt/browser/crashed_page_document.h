#ifndef CEF_BACKEND_QT_BROWSER_CRASHED_PAGE_DOCUMENT_H_
#define CEF_BACKEND_QT_BROWSER_CRASHED_PAGE_DOCUMENT_H_

#include <QString>

class QUrl;

namespace backend_qt {

// The runtime's one-line page that stands in for a page whose process
// ended unexpectedly. It has no title, so the window's caption keeps the
// page's.
QString CrashedPageDocument();

// Whether the engine loads that page at |url|: the data: address it gives
// the document, whether shown anew or reached through the history.
bool IsCrashedPageAddress(const QUrl& url);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_CRASHED_PAGE_DOCUMENT_H_
