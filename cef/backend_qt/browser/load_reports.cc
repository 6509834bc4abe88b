#include "cef/backend_qt/browser/load_reports.h"

#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>

#include "cef/backend_qt/base/qt_strings.h"
#include "cef/backend_qt/base/start_up_marks.h"
#include "cef/backend_qt/browser/crashed_page_document.h"
#include "cef/backend_qt/browser/empty_body_check.h"

namespace backend_qt {

LoadReports::LoadReports(QWebEnginePage* page,
                         cef_core::BrowserEvents& events,
                         int browser_id,
                         QObject* parent)
    : QObject(parent), page_(page), events_(events), browser_id_(browser_id) {
  connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
    MarkBrowserMoment(browser_id_, "address changed");
    events_.AddressChanged(ToCef(url));
  });
  connect(page_, &QWebEnginePage::loadingChanged, this,
          &LoadReports::OnLoadingChanged);
}

void LoadReports::WillShowDocument() {
  shown_documents_.WillShow();
}

void LoadReports::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  const bool is_loading =
      info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
  MarkBrowserMoment(browser_id_, is_loading ? "load started" : "load ended");
  // The runtime's page stands in for the page; its load is none of the
  // page's. The engine reports its end at the page's address.
  if (is_loading)
    runtime_page_loading_ = IsCrashedPageAddress(info.url());
  if (runtime_page_loading_) {
    runtime_page_loading_ = is_loading;
    return;
  }
  // However a document the runtime showed ends, the page did not fail.
  const bool shown_document = shown_documents_.IsShownDocument(info.url());
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      shown_documents_.LoadStarted(info.url());
      ReportLoadingState(true);
      events_.LoadStarted();
      return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      events_.LoadEnded(200);
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      if (!shown_document)
        ReportFailure(ERR_ABORTED, info.url());
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      // Needed on Qt WebEngine 6.8 (Chromium 122), which now and then ends
      // a load as failed without an error code while the load goes on and
      // commits; that is no failure. Can go once no supported engine does
      // so: test_load_error.py's missing files in a row, run many times,
      // then pass with the ERR_NONE test gone.
      if (shown_document || info.errorCode() == ERR_NONE)
        break;
      if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        ReportHttpError(info.url(), info.errorCode());
        return;
      }
      ReportFailure(static_cast<cef_errorcode_t>(info.errorCode()), info.url(),
                    info.errorString());
      break;
  }
  ReportLoadingState(false);
}

void LoadReports::ReportLoadingState(bool is_loading) {
  events_.LoadingStateChanged(is_loading, page_->history()->canGoBack(),
                              page_->history()->canGoForward());
}

void LoadReports::ReportFailure(cef_errorcode_t code,
                                const QUrl& url,
                                const QString& engine_text) {
  events_.LoadFailed(cef_core::LoadFailure(
      code, ToCef(url), cef_core::FrameInfo(), engine_text.toStdString()));
}

void LoadReports::ReportHttpError(const QUrl& url, int status) {
  // An HTTP error answer with a body is a page that loaded; one without is
  // a failed load, shown as an error page.
  QPointer<LoadReports> self(this);
  CheckForEmptyBody(page_, [self, url, status](bool empty) {
    if (!self)
      return;
    if (empty && self->page_->url() == url) {
      self->ReportFailure(ERR_HTTP_RESPONSE_CODE_FAILURE, url);
    } else {
      self->events_.LoadEnded(status);
    }
    self->ReportLoadingState(false);
  });
}

}  // namespace backend_qt
