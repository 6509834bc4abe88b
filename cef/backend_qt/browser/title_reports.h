#ifndef CEF_BACKEND_QT_BROWSER_TITLE_REPORTS_H_
#define CEF_BACKEND_QT_BROWSER_TITLE_REPORTS_H_

#include <QObject>
#include <QString>

#include "cef/core/browser_events.h"

class QWebEnginePage;

namespace backend_qt {

// Tells |events| the titles of |page|'s documents as Chromium names them,
// where the engine's own report of a title cannot be taken as it is.
class TitleReports : public QObject {
 public:
  TitleReports(QWebEnginePage* page,
               cef_core::BrowserEvents& events,
               int browser_id,
               QObject* parent);

 private:
  void OnTitleChanged(const QString& title);
  void Deliver(const QString& title);

  QWebEnginePage* const page_;
  cef_core::BrowserEvents& events_;
  const int browser_id_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_TITLE_REPORTS_H_
