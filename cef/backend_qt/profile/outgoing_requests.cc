#include "cef/backend_qt/profile/outgoing_requests.h"

#include <dirent.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <vector>

namespace backend_qt {

namespace {

// The kernel's connection states (include/net/tcp_states.h).
constexpr unsigned char kEstablished = 1;
constexpr unsigned char kSynSent = 2;
constexpr unsigned char kListen = 10;

struct Connection {
  unsigned short local_port;
  bool in_flight;
};

// This process's TCP sockets and listening ports. Only asks: the sockets
// are the engine's and stay as they are.
void ReadSockets(std::vector<Connection>* connections,
                 std::set<unsigned short>* listening) {
  DIR* descriptors = opendir("/proc/self/fd");
  if (!descriptors)
    return;
  while (const dirent* entry = readdir(descriptors)) {
    char* end = nullptr;
    const long fd = strtol(entry->d_name, &end, 10);
    struct stat status;
    if (*end != '\0' || end == entry->d_name || fstat(fd, &status) != 0 ||
        !S_ISSOCK(status.st_mode)) {
      continue;
    }
    struct tcp_info info;
    socklen_t info_size = sizeof(info);
    sockaddr_storage address;
    socklen_t address_size = sizeof(address);
    if (getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &info_size) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &address_size) !=
            0) {
      continue;
    }
    // Both families keep the port at the same place.
    const unsigned short port =
        ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    if (info.tcpi_state == kListen) {
      listening->insert(port);
      continue;
    }
    // Times are how long ago: a connection whose last data went out awaits
    // its answer.
    const bool in_flight =
        info.tcpi_state == kSynSent ||
        (info.tcpi_state == kEstablished &&
         (info.tcpi_notsent_bytes > 0 || info.tcpi_unacked > 0 ||
          info.tcpi_last_data_sent < info.tcpi_last_data_recv));
    connections->push_back({port, in_flight});
  }
  closedir(descriptors);
}

}  // namespace

bool RequestsInFlight() {
  std::vector<Connection> connections;
  std::set<unsigned short> listening;
  ReadSockets(&connections, &listening);
  for (const Connection& connection : connections) {
    // Connections that came in (the debugging server's) answer; they ask
    // nothing.
    if (connection.in_flight && !listening.count(connection.local_port))
      return true;
  }
  return false;
}

}  // namespace backend_qt
