#ifndef CEF_BACKEND_QT_BROWSER_CRASHED_PAGE_H_
#define CEF_BACKEND_QT_BROWSER_CRASHED_PAGE_H_

#include <QObject>
#include <QUrl>
#include <QWebEnginePage>

namespace backend_qt {

class LoadReports;

// Stands in for a page whose renderer process ended unexpectedly: the
// runtime's own one-line page says so in the window, as Chromium's sad tab
// does, and the window's Reload brings the page back. The page is the
// runtime's, not the client's: a client without a request handler hears
// nothing of the crash, as in CEF, and nothing of that page's loads.
class CrashedPage : public QObject {
 public:
  CrashedPage(QWebEnginePage* page, LoadReports& loads, QObject* parent);

  // While the runtime's page stands in for the page, loads the page again
  // at the address it had, in a new process, and answers true.
  bool BringBack();

 private:
  void OnProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status);

  QWebEnginePage* const page_;
  LoadReports& loads_;
  // The page's last committed address, kept while the runtime's page,
  // shown under it, stands in.
  QUrl address_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_CRASHED_PAGE_H_
