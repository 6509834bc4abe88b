#include "cef/backend_qt/browser/crashed_page.h"

#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>

#include "cef/backend_qt/browser/crashed_page_document.h"
#include "cef/backend_qt/browser/page_process_end.h"

namespace backend_qt {

CrashedPage::CrashedPage(QWebEnginePage* page, QObject* parent)
    : QObject(parent), page_(page) {
  connect(page_, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            OnProcessEnded(status);
          });
  // The history may bring the runtime's page back too.
  connect(page_, &QWebEnginePage::loadingChanged, this,
          [this](const QWebEngineLoadingInfo& info) {
            if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
              return;
            pending_ = false;
            shown_ = IsCrashedPageAddress(info.url());
          });
}

void CrashedPage::OnProcessEnded(
    QWebEnginePage::RenderProcessTerminationStatus status) {
  if (!PageProcessCrashed(status))
    return;
  pending_ = true;
  // The page's last committed address; that of the page the runtime's
  // stands in for, when it is the runtime's page that crashed.
  const QUrl address = page_->url();
  // Loading from inside the engine's notification is not allowed. A load
  // begun meanwhile, the page brought back say, takes its place.
  QTimer::singleShot(0, this, [this, address] {
    if (pending_)
      page_->setHtml(CrashedPageDocument(), address);
  });
}

bool CrashedPage::BringBack() {
  if (!pending_ && !shown_)
    return false;
  pending_ = false;
  page_->load(page_->url());
  return true;
}

}  // namespace backend_qt
