#include "cef/backend_qt/page/permission_requests.h"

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
  // From Qt WebEngine 6.8 on every kind of permission comes through this
  // one signal.
  QObject::connect(page, &QWebEnginePage::permissionRequested,
                   [](QWebEnginePermission permission) { permission.deny(); });
  // Needed on Qt WebEngine 6.10 (Chromium 134), which asks for screen
  // capture without a permission request: the picker is refused the way a
  // user's cancel is. Can go once no supported engine does so:
  // test_page_defaults.py's screen case then settles without it.
  QObject::connect(
      page, &QWebEnginePage::desktopMediaRequested,
      [](const QWebEngineDesktopMediaRequest& request) { request.cancel(); });
#else
  // Before Qt WebEngine 6.8 (here 6.4, Chromium 102) features and storage
  // quota are asked for apart; this branch can go once no supported Qt is
  // older than 6.8.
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
}

}  // namespace backend_qt
