#ifndef CEF_BACKEND_QT_PROFILE_OUTGOING_REQUESTS_H_
#define CEF_BACKEND_QT_PROFILE_OUTGOING_REQUESTS_H_

namespace backend_qt {

// Whether this process has a request on its way over TCP: a connection
// still being made, data its peer has not yet taken, or data sent that has
// had no answer yet. The engine's network code runs in this process and
// tells nobody when a page's requests are done; its sockets show it.
bool RequestsInFlight();

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_OUTGOING_REQUESTS_H_
