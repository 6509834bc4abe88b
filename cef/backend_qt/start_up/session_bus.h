#ifndef CEF_BACKEND_QT_START_UP_SESSION_BUS_H_
#define CEF_BACKEND_QT_START_UP_SESSION_BUS_H_

namespace backend_qt {

class StartUpDisplay;

// Whether a D-Bus session bus is there to be joined: named by
// DBUS_SESSION_BUS_ADDRESS, listening in the user's runtime directory, or
// registered on the X display by an earlier autolaunch. Without one, the
// libraries' autolaunch would start a bus that outlives the process.
bool SessionBusExists(const StartUpDisplay& display);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_START_UP_SESSION_BUS_H_
