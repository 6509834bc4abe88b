#ifndef CEF_BACKEND_QT_BROWSER_EMPTY_BODY_CHECK_H_
#define CEF_BACKEND_QT_BROWSER_EMPTY_BODY_CHECK_H_

#include <functional>

class QWebEnginePage;

namespace backend_qt {

// Tells |done| whether the answer that made |page|'s current document had
// no body at all. Chromium turns an HTTP error answer without a body into
// a failed load (ERR_HTTP_RESPONSE_CODE_FAILURE) and one with a body into a
// page; the engine here reports both alike.
void CheckForEmptyBody(QWebEnginePage* page, std::function<void(bool)> done);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_EMPTY_BODY_CHECK_H_
