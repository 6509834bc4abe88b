#include "cef/backend_qt/profile/last_requests.h"

#include <utility>

#include "cef/backend_qt/engine/engine_capabilities.h"
#include "cef/backend_qt/profile/outgoing_requests.h"

namespace backend_qt {

namespace {

// How often the connections are looked at while a request is on its way.
constexpr std::chrono::milliseconds kPollInterval{10};

// How many looks in a row must find nothing on its way once the renderers
// have ended: one where a closing renderer holds its page's keep-alive
// requests until they are answered, so its end says everything; else the
// requests reach a connection some milliseconds after the renderer ended,
// tens of them on a busy machine.
int QuietLooksAfterRenderers() {
  constexpr int kLooksWhileHandedOver = 20;
  return RunningEngine().renderer_holds_keep_alive_requests
             ? 1
             : kLooksWhileHandedOver;
}

}  // namespace

LastRequests::LastRequests(QObject* parent) : QObject(parent) {
  poll_.setSingleShot(true);
  poll_.setInterval(kPollInterval);
  connect(&poll_, &QTimer::timeout, this, &LastRequests::CheckConnections);
}

void LastRequests::Follow(QWebEnginePage* page) {
  renderers_.Follow(page);
}

void LastRequests::HoldWhile(std::function<bool()> holding) {
  holding_ = std::move(holding);
}

void LastRequests::WhenDone(std::chrono::milliseconds bound,
                            std::function<void()> done) {
  done_ = std::move(done);
  deadline_ = std::chrono::steady_clock::now() + bound;
  // With no closed page's renderer left, nothing can still be on its way
  // to a connection.
  quiet_looks_needed_ =
      renderers_.any_running() ? QuietLooksAfterRenderers() : 1;
  quiet_looks_ = 0;
  renderers_.WhenAllEnded(bound, [this] { CheckConnections(); });
}

void LastRequests::Cancel() {
  renderers_.CancelWait();
  poll_.stop();
  done_ = nullptr;
}

void LastRequests::CheckConnections() {
  if (!done_)
    return;
  if (holding_ && !hurried_ && holding_()) {
    quiet_looks_ = 0;
    poll_.start();
    return;
  }
  quiet_looks_ = RequestsInFlight() ? 0 : quiet_looks_ + 1;
  if (quiet_looks_ < quiet_looks_needed_ &&
      std::chrono::steady_clock::now() < deadline_) {
    poll_.start();
    return;
  }
  std::function<void()> done = std::move(done_);
  done_ = nullptr;
  done();
}

}  // namespace backend_qt
