#ifndef CEF_BACKEND_QT_PAGE_OWN_CLOSE_CHECK_H_
#define CEF_BACKEND_QT_PAGE_OWN_CLOSE_CHECK_H_

#include <functional>

class QWebEnginePage;

namespace backend_qt {

// Tells |done| whether |page|'s script closed its own window: the engine
// closes the window alike when the page calls window.close() and when it
// goes on with a close request, the user's answer to which it may not have
// waited for on a loaded machine.
void CheckPageClosedItself(QWebEnginePage* page,
                           std::function<void(bool)> done);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_OWN_CLOSE_CHECK_H_
