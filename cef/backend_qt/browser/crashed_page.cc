#include "cef/backend_qt/browser/crashed_page.h"

#include <QString>
#include <QTimer>

#include "cef/backend_qt/browser/load_reports.h"
#include "cef/backend_qt/browser/page_process_end.h"

namespace backend_qt {

namespace {

// In the style of the client's load-error page; no title, so the window's
// caption keeps the page's.
constexpr char kCrashedPageDocument[] =
    "<html><body bgcolor=\"white\"><h2>This page's process ended "
    "unexpectedly; Reload (F5) shows it again.</h2></body></html>";

}  // namespace

CrashedPage::CrashedPage(QWebEnginePage* page,
                         LoadReports& loads,
                         QObject* parent)
    : QObject(parent), page_(page), loads_(loads) {
  connect(page_, &QWebEnginePage::renderProcessTerminated, this,
          [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
            OnProcessEnded(status);
          });
}

void CrashedPage::OnProcessEnded(
    QWebEnginePage::RenderProcessTerminationStatus status) {
  if (!PageProcessCrashed(status))
    return;
  // A crash of the runtime's page keeps the address of the page it stood
  // in for.
  if (!loads_.ShowsRuntimePage())
    address_ = page_->url();
  loads_.WillShowRuntimePage();
  // Loading from inside the engine's notification is not allowed.
  QTimer::singleShot(0, this, [this] {
    page_->setHtml(QString::fromUtf8(kCrashedPageDocument), address_);
  });
}

bool CrashedPage::BringBack() {
  if (!loads_.ShowsRuntimePage())
    return false;
  page_->load(address_);
  return true;
}

}  // namespace backend_qt
