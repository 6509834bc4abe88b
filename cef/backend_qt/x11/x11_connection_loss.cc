#include "cef/backend_qt/x11/x11_connection_loss.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace backend_qt {

namespace {

struct Watched {
  xcb_connection_t* connection = nullptr;
  std::function<void()> before_end;
};

Watched& TheWatched() {
  // Never destroyed: exit would destroy it before the handler reads it.
  static Watched* watched = new Watched;
  return *watched;
}

void EndIfConnectionLost() {
  Watched& watched = TheWatched();
  if (!watched.connection || !xcb_connection_has_error(watched.connection))
    return;
  watched.connection = nullptr;
  if (watched.before_end)
    watched.before_end();
  std::fflush(nullptr);
  _exit(0);
}

}  // namespace

X11ConnectionLoss::X11ConnectionLoss(xcb_connection_t* connection,
                                     std::function<void()> before_end) {
  // Registered once Qt's application is made, so exit runs it before the
  // destructors of what was made before, the browsers among them.
  static const bool registered = std::atexit(EndIfConnectionLost) == 0;
  if (registered)
    TheWatched() = Watched{connection, std::move(before_end)};
}

X11ConnectionLoss::~X11ConnectionLoss() {
  TheWatched() = Watched{};
}

}  // namespace backend_qt
