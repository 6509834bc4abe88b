#ifndef CEF_RUNTIME_START_UP_SESSION_BUS_H_
#define CEF_RUNTIME_START_UP_SESSION_BUS_H_

namespace cef_runtime {

class StartUpDisplay;

// Whether a D-Bus session bus is there to be joined: named by
// DBUS_SESSION_BUS_ADDRESS, listening in the user's runtime directory, or
// registered on the X display by an earlier autolaunch. Without one, the
// libraries' autolaunch would start a bus that outlives the process.
bool SessionBusExists(const StartUpDisplay& display);

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_START_UP_SESSION_BUS_H_
