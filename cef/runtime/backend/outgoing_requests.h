#ifndef CEF_RUNTIME_BACKEND_OUTGOING_REQUESTS_H_
#define CEF_RUNTIME_BACKEND_OUTGOING_REQUESTS_H_

namespace cef_runtime {

// Whether this process has a request on its way over TCP: a connection
// still being made, data its peer has not yet taken, or data sent that has
// had no answer yet. The engine's network code runs in this process and
// tells nobody when a page's requests are done; its sockets show it.
bool RequestsInFlight();

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_BACKEND_OUTGOING_REQUESTS_H_
