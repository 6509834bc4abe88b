#include "cef/backend_qt/page/permission_requests.h"

#include <QWebEnginePage>
#include <QWebEngineRegisterProtocolHandlerRequest>

#include "cef/backend_qt/engine/engine_api.h"

#if RAVELUNE_ENGINE_API_PERMISSIONS
#include <QWebEngineDesktopMediaRequest>
#include <QWebEnginePermission>
#else
#include <QWebEngineQuotaRequest>
#endif

namespace backend_qt {

void DenyPermissionRequests(QWebEnginePage* page) {
#if RAVELUNE_ENGINE_API_PERMISSIONS
  // Every kind of permission comes through this one signal.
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
  // Qt WebEngine 6.4 (Chromium 102) asks for features and storage quota
  // apart.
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
