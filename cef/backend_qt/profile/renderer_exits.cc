#include "cef/backend_qt/profile/renderer_exits.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWebEnginePage>

#include <algorithm>
#include <utility>

namespace backend_qt {

RendererExits::RendererExits(QObject* parent) : QObject(parent) {
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, &RendererExits::Finish);
}

RendererExits::~RendererExits() {
  for (const Process& process : running_)
    close(process.fd);
}

void RendererExits::Follow(QWebEnginePage* page) {
  // The engine names a page's process once the page has loaded into it,
  // and a load may move the page to another.
  const auto add = [this, page] { Add(page->renderProcessPid()); };
  connect(page, &QWebEnginePage::renderProcessPidChanged, this, add);
  connect(page, &QWebEnginePage::loadingChanged, this, add);
  add();
}

void RendererExits::Add(qint64 pid) {
  const auto followed = [pid](const Process& process) {
    return process.pid == pid;
  };
  if (pid <= 0 || std::any_of(running_.begin(), running_.end(), followed))
    return;
  // A descriptor of the process stays with it even once its number has
  // been given to another; it was opened while the engine reported the
  // process as its page's, so it is that process. Through the system call:
  // Debian 12's C library declares its wrapper for C only; pidfd_open can
  // be called by name once Debian 12 is no longer built on.
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0)
    return;
  // The descriptor turns readable when the process ends.
  auto* ended = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(ended, &QSocketNotifier::activated, this,
          [this, ended] { Ended(ended); });
  running_.push_back({pid, fd, ended});
}

void RendererExits::Ended(QSocketNotifier* ended) {
  auto it = std::find_if(
      running_.begin(), running_.end(),
      [ended](const Process& process) { return process.ended == ended; });
  if (it == running_.end())
    return;
  ended->setEnabled(false);
  // Not deleted while it signals.
  ended->deleteLater();
  close(it->fd);
  running_.erase(it);
  if (running_.empty())
    Finish();
}

void RendererExits::WhenAllEnded(std::chrono::milliseconds bound,
                                 std::function<void()> done) {
  done_ = std::move(done);
  if (running_.empty()) {
    Finish();
    return;
  }
  deadline_.start(bound);
}

void RendererExits::CancelWait() {
  deadline_.stop();
  done_ = nullptr;
}

void RendererExits::Finish() {
  deadline_.stop();
  if (std::function<void()> done = std::move(done_)) {
    done_ = nullptr;
    done();
  }
}

}  // namespace backend_qt
