/*
 * Looks up an atom with a blocking round trip to the server on each call.
 */
#include "cef/backend_qt/x11/x11_atoms.h"

#include <cstdlib>
#include <cstring>

namespace backend_qt {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, /*only_if_exists=*/0,
                      static_cast<uint16_t>(std::strlen(name)), name),
      nullptr);
  if (!reply)
    return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  // The caller owns an xcb reply, so the atom is copied out before it is freed.
  std::free(reply);
  return atom;
}

}  // namespace backend_qt
