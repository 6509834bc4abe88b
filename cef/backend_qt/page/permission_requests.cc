#include "page/permission_requests.h"

#include <QWebEngineFileSystemAccessRequest>
#include <QWebEnginePage>
#include <QWebEngineRegisterProtocolHandlerRequest>
#include <QtGlobal>

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
#include <QWebEngineDesktopMediaRequest>
#include <QWebEnginePermission>
#else
#include <QWebEngineQuotaRequest>
#endif

namespace backend_qt {

void DenyPermissionRequests(QWebEnginePage* page) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  // Every kind of permission comes through this one signal.
  QObject::connect(page, &QWebEnginePage::permissionRequested,
                   [](QWebEnginePermission permission) { permission.deny(); });
  // Qt 6.10 asks for screen capture without a permission request: the
  // picker is refused the way a user's cancel is.
  QObject::connect(
      page, &QWebEnginePage::desktopMediaRequested,
      [](const QWebEngineDesktopMediaRequest& request) { request.cancel(); });
#else
  QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                   [page](const QUrl& origin, QWebEnginePage::Feature feature) {
                     page->setFeaturePermission(
                         origin, feature,
                         QWebEnginePage::PermissionDeniedByUser);
                   });
  QObject::connect(page, &QWebEnginePage::quotaRequested,
                   [](QWebEngineQuotaRequest request) { request.reject(); });
#endif
  QObject::connect(page, &QWebEnginePage::registerProtocolHandlerRequested,
                   [](QWebEngineRegisterProtocolHandlerRequest request) {
                     request.reject();
                   });
  QObject::connect(
      page, &QWebEnginePage::fileSystemAccessRequested,
      [](QWebEngineFileSystemAccessRequest request) { request.reject(); });
}

}  // namespace backend_qt
