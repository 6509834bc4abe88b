#ifndef CEF_BACKEND_QT_BROWSER_PAGE_PROCESS_END_H_
#define CEF_BACKEND_QT_BROWSER_PAGE_PROCESS_END_H_

#include <QWebEnginePage>

namespace backend_qt {

// Whether a page's renderer process ended in a way the page did not ask
// for (it crashed, was killed, or failed), so that the page is lost and
// the runtime's page stands in for it, as Chromium's sad tab does.
bool PageProcessCrashed(QWebEnginePage::RenderProcessTerminationStatus status);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_PAGE_PROCESS_END_H_
