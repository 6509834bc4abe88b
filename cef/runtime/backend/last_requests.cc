/*
 * Waits in two stages, first through renderers_ and then by polling this process's connections,
 * and calls back once both are done or their shared time bound has passed.
 */
#include "backend/last_requests.h"

#include <utility>

#include "backend/outgoing_requests.h"

namespace cef_runtime {

namespace {

// How often the connections are looked at while a request is on its way.
constexpr std::chrono::milliseconds kPollInterval{10};

}  // namespace

LastRequests::LastRequests(QObject* parent)
    : QObject(parent), renderers_(this) {
  poll_.setSingleShot(true);
  poll_.setInterval(kPollInterval);
  connect(&poll_, &QTimer::timeout, this, &LastRequests::CheckConnections);
}

void LastRequests::Follow(QWebEnginePage* page) {
  renderers_.Follow(page);
}

void LastRequests::WhenDone(std::chrono::milliseconds bound,
                            std::function<void()> done) {
  // CheckConnections reads both fields, so they are set before the wait begins. Of a 500 ms bound,
  // renderers that take 300 leave 200 for the connections.
  done_ = std::move(done);
  deadline_ = std::chrono::steady_clock::now() + bound;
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
  if (RequestsInFlight() && std::chrono::steady_clock::now() < deadline_) {
    poll_.start();
    return;
  }
  // Emptied before the call, so a new wait started by the callback is not erased afterwards.
  std::function<void()> done = std::move(done_);
  done_ = nullptr;
  done();
}

}  // namespace cef_runtime
