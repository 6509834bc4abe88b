#ifndef CEF_BACKEND_QT_PAGE_PERMISSION_REQUESTS_H_
#define CEF_BACKEND_QT_PAGE_PERMISSION_REQUESTS_H_

class QWebEnginePage;

namespace backend_qt {

// Denies at once whatever |page| asks permission for (notifications,
// location, camera, microphone, screen, pointer lock, storage quota,
// protocol handlers and anything else the engine asks about), as the
// engine API does for a client without a handler for it: the page's
// callbacks and promises settle instead of waiting forever. File-system
// access is answered from what the user picked (file_system_access.h).
void DenyPermissionRequests(QWebEnginePage* page);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_PERMISSION_REQUESTS_H_
