#include "cef/backend_qt/profile/last_requests.h"

#include <qtwebenginecoreglobal.h>

#include <cstdlib>
#include <utility>

#include "cef/backend_qt/profile/outgoing_requests.h"

namespace backend_qt {

namespace {

// How often the connections are looked at while a request is on its way.
constexpr std::chrono::milliseconds kPollInterval{10};

// How many looks in a row must find nothing on its way once the renderers
// have ended. An engine from Chromium 102 keeps a closing page's renderer
// alive until the page's keep-alive requests are answered, so its end
// says everything. Later ones (measured: 122, 134) hand the requests to
// this process's network code and end the renderer at once; the requests
// reach a connection some milliseconds later, tens of them on a busy
// machine. The single look is for Qt WebEngine 6.4 (Chromium 102) alone;
// 6.8 and 6.10 need the many. It can go once 6.4 is no longer supported.
int QuietLooksAfterRenderers() {
  constexpr int kLastEngineHoldingRequests = 102;
  constexpr int kLooksWhileHandedOver = 20;
  return std::atoi(qWebEngineChromiumVersion()) <= kLastEngineHoldingRequests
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
  if (holding_ && holding_()) {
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
