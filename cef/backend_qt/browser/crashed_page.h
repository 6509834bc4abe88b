#ifndef CEF_BACKEND_QT_BROWSER_CRASHED_PAGE_H_
#define CEF_BACKEND_QT_BROWSER_CRASHED_PAGE_H_

#include <QObject>
#include <QWebEnginePage>

namespace backend_qt {

// Stands in for a page whose renderer process ended unexpectedly: the
// runtime's own one-line page says so in the window, under the page's
// address, as Chromium's sad tab does, and the window's Reload brings the
// page back. The page is the runtime's, not the client's: a client without
// a request handler hears nothing of the crash, as in CEF, and the loads
// of that page are not reported (browser/load_reports).
class CrashedPage : public QObject {
 public:
  CrashedPage(QWebEnginePage* page, QObject* parent);

  // While the runtime's page stands in, loads the page again at its
  // address, in a new process, and answers true.
  bool BringBack();

 private:
  void OnProcessEnded(QWebEnginePage::RenderProcessTerminationStatus status);

  QWebEnginePage* const page_;
  // The runtime's page is asked for, and its load has not started yet.
  bool pending_ = false;
  // The page's last load is the runtime's page's.
  bool shown_ = false;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_CRASHED_PAGE_H_
