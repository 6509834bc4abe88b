#include "backend/renderer_exits.h"

#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <QSocketNotifier>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>

namespace cef_runtime {

namespace {

// The parent of the process |pid|, or 0 when it has gone.
pid_t ParentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)),
                         std::istreambuf_iterator<char>());
  // The name in parentheses may hold anything; the state and the parent
  // follow the last closing one.
  const size_t name_end = line.rfind(')');
  if (name_end == std::string::npos)
    return 0;
  char state = 0;
  int parent = 0;
  if (sscanf(line.c_str() + name_end + 1, " %c %d", &state, &parent) != 2 ||
      state == 'Z') {
    return 0;
  }
  return parent;
}

// Through the system call: Debian 12's C library declares its wrapper
// for C only.
int OpenProcess(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// The engine rewrites its sub-processes' titles, so their arguments may
// come as one line separated by spaces.
bool IsRenderer(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/cmdline");
  std::string argument;
  while (std::getline(file, argument, '\0')) {
    std::istringstream words(argument);
    std::string word;
    while (words >> word) {
      if (word == "--type=renderer")
        return true;
    }
  }
  return false;
}

// This process's descendants (with a zygote, renderers are its children),
// each with its parent.
std::map<pid_t, pid_t> Descendants() {
  std::multimap<pid_t, pid_t> children;
  if (DIR* proc = opendir("/proc")) {
    while (const dirent* entry = readdir(proc)) {
      char* end = nullptr;
      const long pid = strtol(entry->d_name, &end, 10);
      if (*end == '\0' && pid > 0) {
        if (const pid_t parent = ParentOf(pid))
          children.emplace(parent, pid);
      }
    }
    closedir(proc);
  }
  std::map<pid_t, pid_t> found;
  std::vector<pid_t> to_visit = {getpid()};
  while (!to_visit.empty()) {
    const pid_t parent = to_visit.back();
    to_visit.pop_back();
    auto range = children.equal_range(parent);
    for (auto it = range.first; it != range.second; ++it) {
      found.emplace(it->second, parent);
      to_visit.push_back(it->second);
    }
  }
  return found;
}

}  // namespace

// One renderer process, held by a descriptor that stays with it even once
// its number is given to another process.
struct RendererExits::Watch {
  ~Watch() {
    if (fd >= 0)
      close(fd);
  }
  int fd = -1;
  // A child of the RendererExits; never deleted while it signals.
  QSocketNotifier* ended = nullptr;
};

RendererExits::RendererExits(std::chrono::milliseconds bound,
                             std::function<void()> done)
    : done_(std::move(done)) {
  for (const auto& [pid, parent] : Descendants()) {
    if (!IsRenderer(pid))
      continue;
    auto watch = std::make_unique<Watch>();
    watch->fd = OpenProcess(pid);
    // Still the same process only if it still has the same parent.
    if (watch->fd < 0 || ParentOf(pid) != parent)
      continue;
    // The descriptor turns readable when the process ends.
    watch->ended = new QSocketNotifier(watch->fd, QSocketNotifier::Read, this);
    connect(watch->ended, &QSocketNotifier::activated, this,
            [this, ended = watch->ended] {
              ended->setEnabled(false);
              if (--running_ == 0)
                Finish();
            });
    watches_.push_back(std::move(watch));
  }
  running_ = static_cast<int>(watches_.size());
  if (running_ == 0) {
    Finish();
    return;
  }
  deadline_.setSingleShot(true);
  connect(&deadline_, &QTimer::timeout, this, &RendererExits::Finish);
  deadline_.start(bound);
}

RendererExits::~RendererExits() = default;

void RendererExits::Finish() {
  deadline_.stop();
  for (const std::unique_ptr<Watch>& watch : watches_)
    watch->ended->setEnabled(false);
  if (std::function<void()> done = std::move(done_)) {
    done_ = nullptr;
    done();
  }
}

}  // namespace cef_runtime
