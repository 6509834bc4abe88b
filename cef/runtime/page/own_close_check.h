#ifndef CEF_RUNTIME_PAGE_OWN_CLOSE_CHECK_H_
#define CEF_RUNTIME_PAGE_OWN_CLOSE_CHECK_H_

#include <functional>

class QWebEnginePage;

namespace cef_runtime {

// Tells |done| whether |page|'s script closed its own window: the engine
// closes the window alike when the page calls window.close() and when it
// goes on with a close request, the user's answer to which it may not have
// waited for on a loaded machine.
void CheckPageClosedItself(QWebEnginePage* page,
                           std::function<void(bool)> done);

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_PAGE_OWN_CLOSE_CHECK_H_
