/*
 * Turns end signals into callbacks from the event loop: a notifier on the reader's descriptor
 * triggers ReadSignals, which calls one function per signal until none is left.
 */
#include "cef/backend_qt/end_signal_watch.h"

#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <utility>

#include "cef/backend_qt/start_up/end_signals.h"

namespace backend_qt {

EndSignalWatch::EndSignalWatch(std::function<void()> end_asked,
                               std::function<void()> end_ordered)
    : end_asked_(std::move(end_asked)),
      end_ordered_(std::move(end_ordered)),
      reader_(OpenEndSignalReader()) {
  if (reader_ < 0)
    return;
  notifier_ = new QSocketNotifier(reader_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this,
          &EndSignalWatch::ReadSignals);
}

EndSignalWatch::~EndSignalWatch() {
  // Deleted by hand because QObject would delete this child only after the destructor's body, when
  // its descriptor is already closed.
  delete notifier_;
  if (reader_ >= 0)
    close(reader_);
}

void EndSignalWatch::ReadSignals() {
  while (const int signal = ReadEndSignal(reader_)) {
    if (signal == SIGTERM)
      end_ordered_();
    else
      end_asked_();
  }
}

}  // namespace backend_qt
