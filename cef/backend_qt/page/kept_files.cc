#include "cef/backend_qt/page/kept_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace backend_qt {

namespace {

FileSeen Seen(const struct stat& info) {
  FileSeen seen;
  seen.regular = S_ISREG(info.st_mode);
  seen.device = info.st_dev;
  seen.inode = info.st_ino;
  seen.size = info.st_size;
  return seen;
}

// Opens |path|, through its last symbolic link only if |follow|; never
// waits on a pipe put there.
int OpenFile(const QString& path, bool follow, int mode) {
  const QByteArray name = QFile::encodeName(path);
  return open(name.constData(),
              mode | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
}

// The file the engine emptied for a pick of |path|, which is |seen|: the
// path itself, or the end of the symbolic links the user picked, still
// that very file.
QString EmptiedFile(const QString& path, bool link, const FileSeen& seen) {
  const QString file = link ? QFileInfo(path).canonicalFilePath() : path;
  struct stat info;
  const QByteArray name = QFile::encodeName(file);
  if (file.isEmpty() || lstat(name.constData(), &info) != 0)
    return QString();
  const FileSeen there = Seen(info);
  return there.regular && there.device == seen.device &&
                 there.inode == seen.inode
             ? file
             : QString();
}

bool ReadAll(int fd, QByteArray* content) {
  for (qsizetype done = 0; done < content->size();) {
    const ssize_t got =
        read(fd, content->data() + done, content->size() - done);
    if (got <= 0)
      return false;
    done += got;
  }
  return true;
}

bool WriteAll(int fd, const QByteArray& content) {
  for (qsizetype done = 0; done < content.size();) {
    const ssize_t put =
        pwrite(fd, content.constData() + done, content.size() - done, done);
    if (put <= 0)
      return false;
    done += put;
  }
  return fsync(fd) == 0;
}

// Writes |content| into the file at |path| if it is still the file |seen|
// when picked, emptied.
KeptContent PutBack(const QString& path,
                    const FileSeen& seen,
                    const QByteArray& content) {
  const int fd = OpenFile(path, false, O_WRONLY);
  if (fd < 0)
    return KeptContent::kKeep;
  struct stat info;
  KeptContent what = KeptContent::kKeep;
  if (fstat(fd, &info) == 0)
    what = WhatToDoWithKept(seen, Seen(info), false);
  // A write that failed is undone, for another moment to try again.
  if (what == KeptContent::kPutBack) {
    what = WriteAll(fd, content) || ftruncate(fd, 0) != 0 ? KeptContent::kDrop
                                                          : KeptContent::kKeep;
  }
  close(fd);
  return what;
}

bool IsBeingWritten(const QString& path) {
  const QFileInfo file(path);
  const QStringList names =
      file.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
  return std::any_of(names.begin(), names.end(), [&](const QString& name) {
    return IsSwapFileOf(file.fileName(), name);
  });
}

}  // namespace

KeptFiles::KeptFiles() {
  connect(&folders_, &QFileSystemWatcher::directoryChanged, this,
          &KeptFiles::OnFolderChanged);
  // The last window's page may outlive the loop; the run's end does not
  // wait for it.
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
          &KeptFiles::PutAllBack);
}

KeptFiles::~KeptFiles() {
  PutAllBack();
}

void KeptFiles::Keep(const QString& path) {
  struct stat link;
  const QByteArray name = QFile::encodeName(path);
  if (lstat(name.constData(), &link) != 0)
    return;
  Kept kept{QDir::cleanPath(path), {}, {}, {}};
  // Through a symbolic link, as the engine empties it.
  const int fd = OpenFile(kept.path, true, O_RDONLY);
  if (fd < 0)
    return;
  struct stat info;
  bool seen = fstat(fd, &info) == 0;
  if (seen) {
    kept.seen = Seen(info);
    kept.file = EmptiedFile(kept.path, S_ISLNK(link.st_mode), kept.seen);
    seen = !kept.file.isEmpty();
  }
  // An empty file has nothing to keep: picked again while still emptied,
  // it keeps what was kept before.
  if (seen && kept.seen.regular && kept.seen.size > 0 &&
      kept.seen.size <= kLargestKept) {
    kept.content.resize(kept.seen.size);
    if (ReadAll(fd, &kept.content)) {
      kept_.erase(std::remove_if(
                      kept_.begin(), kept_.end(),
                      [&](const Kept& old) { return old.path == kept.path; }),
                  kept_.end());
      folders_.addPath(QFileInfo(kept.path).path());
      kept_.push_back(std::move(kept));
    }
  }
  close(fd);
}

void KeptFiles::OnFolderChanged(const QString& folder) {
  bool still_watched = false;
  for (auto it = kept_.begin(); it != kept_.end();) {
    const bool here = QFileInfo(it->path).path() == QDir::cleanPath(folder);
    if (here && Settle(*it, IsBeingWritten(it->path))) {
      it = kept_.erase(it);
      continue;
    }
    still_watched = still_watched || here;
    ++it;
  }
  if (!still_watched)
    folders_.removePath(folder);
}

void KeptFiles::PutAllBack() {
  kept_.erase(
      std::remove_if(kept_.begin(), kept_.end(),
                     [this](const Kept& kept) { return Settle(kept, false); }),
      kept_.end());
  if (kept_.empty() && !folders_.directories().isEmpty())
    folders_.removePaths(folders_.directories());
}

bool KeptFiles::Settle(const Kept& kept, bool writing) {
  // A look that opens nothing, so the folder's watch sees nothing of it.
  const QByteArray name = QFile::encodeName(kept.file);
  struct stat info;
  if (lstat(name.constData(), &info) != 0)
    return errno == ENOENT;
  KeptContent what = WhatToDoWithKept(kept.seen, Seen(info), writing);
  if (what == KeptContent::kPutBack)
    what = PutBack(kept.file, kept.seen, kept.content);
  return what == KeptContent::kDrop;
}

}  // namespace backend_qt
