#ifndef CEF_BACKEND_QT_X11_X11_ATOMS_H_
#define CEF_BACKEND_QT_X11_X11_ATOMS_H_

#include <xcb/xcb.h>

namespace backend_qt {

// The atom named |name| on |connection|, made if no client made it yet;
// XCB_ATOM_NONE when the server does not answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_X11_X11_ATOMS_H_
