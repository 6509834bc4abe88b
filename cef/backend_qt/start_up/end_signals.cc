/*
 * Turns the signals that end a run into data read from a signalfd; blocking and reading share one
 * set, because a signal left unblocked would take its usual action instead of waiting for the
 * reader.
 */
#include "cef/backend_qt/start_up/end_signals.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace backend_qt {

namespace {

sigset_t EndSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGHUP);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

void BlockEndSignals() {
  const sigset_t signals = EndSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int OpenEndSignalReader() {
  const sigset_t signals = EndSignals();
  return signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
}

void LeaveTheTerminalsGroup() {
  setpgid(0, 0);
}

int ReadEndSignal(int reader) {
  signalfd_siginfo info;
  // An empty queue fails the non-blocking read, and so does a reader of -1; both give 0.
  if (read(reader, &info, sizeof(info)) != sizeof(info))
    return 0;
  return static_cast<int>(info.ssi_signo);
}

}  // namespace backend_qt
