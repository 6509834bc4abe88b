#include "cef/backend_qt/start_up/session_bus.h"

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "cef/backend_qt/start_up/start_up_display.h"

namespace backend_qt {

namespace {

bool IsSocket(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The id D-Bus names this machine by, where libdbus looks for it.
std::string MachineId() {
  for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
    std::ifstream file(path);
    std::string id;
    if (file >> id && !id.empty())
      return id;
  }
  return std::string();
}

// An autolaunched bus owns a selection named after the user and the
// machine on the display it was started for; later autolaunches join it.
bool DisplayHasAutolaunchedBus(const StartUpDisplay& display) {
  const passwd* user = getpwuid(getuid());
  const std::string machine_id = MachineId();
  if (!user || machine_id.empty())
    return false;
  return display.SelectionHasOwner(std::string("_DBUS_SESSION_BUS_SELECTION_") +
                                   user->pw_name + "_" + machine_id);
}

}  // namespace

bool SessionBusExists(const StartUpDisplay& display) {
  const char* address = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address)
    return true;
  const char* runtime_dir = getenv("XDG_RUNTIME_DIR");
  if (runtime_dir && *runtime_dir &&
      IsSocket(std::string(runtime_dir) + "/bus")) {
    return true;
  }
  return DisplayHasAutolaunchedBus(display);
}

}  // namespace backend_qt
