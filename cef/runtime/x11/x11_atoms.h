#ifndef CEF_RUNTIME_X11_X11_ATOMS_H_
#define CEF_RUNTIME_X11_X11_ATOMS_H_

#include <xcb/xcb.h>

namespace cef_runtime {

// The atom named |name| on |connection|, made if no client made it yet;
// XCB_ATOM_NONE when the server does not answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_X11_X11_ATOMS_H_
