#ifndef CEF_BACKEND_QT_BROWSER_LOAD_REPORTS_H_
#define CEF_BACKEND_QT_BROWSER_LOAD_REPORTS_H_

#include <QObject>
#include <QString>
#include <QUrl>

#include "cef/backend_qt/browser/shown_document_loads.h"
#include "cef/core/browser_events.h"

class QWebEngineLoadingInfo;
class QWebEnginePage;

namespace backend_qt {

// Tells |events| how the loads of |page|'s main frame go, in Chromium's
// terms: the address, the loading state, and each load's start and its end
// or failure. The engine reports an HTTP error answer as a failure whether
// or not it came with a page; which it was is read from the document.
class LoadReports : public QObject {
 public:
  LoadReports(QWebEnginePage* page,
              cef_core::BrowserEvents& events,
              int browser_id,
              QObject* parent);

  // The runtime is about to show a document of its own in the page, whose
  // load is never the page's failure.
  void WillShowDocument();

 private:
  void OnLoadingChanged(const QWebEngineLoadingInfo& info);
  void ReportLoadingState(bool is_loading);
  // |engine_text| is the engine's name for the error, where it gave one.
  void ReportFailure(cef_errorcode_t code,
                     const QUrl& url,
                     const QString& engine_text = QString());
  void ReportHttpError(const QUrl& url, int status);

  QWebEnginePage* const page_;
  cef_core::BrowserEvents& events_;
  const int browser_id_;
  ShownDocumentLoads shown_documents_;
  // The load under way is that of the runtime's page for a crashed one.
  bool runtime_page_loading_ = false;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_LOAD_REPORTS_H_
