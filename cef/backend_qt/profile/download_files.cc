#include "cef/backend_qt/profile/download_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cef/backend_qt/engine/engine_capabilities.h"

namespace backend_qt {

namespace {

// A new file in a new folder only this user can reach, in the temporary
// folder, for the engine to write into before the user has chosen. Empty,
// with errno set, when none could be made.
QString MakeInPrivateFolder() {
  QByteArray folder =
      QFile::encodeName(QDir::tempPath() + "/ravelune-download-XXXXXX");
  if (!mkdtemp(folder.data()))
    return QString();
  return QFile::decodeName(folder) + QStringLiteral("/download");
}

// A new hidden file ".NAME.XXXXXX.part" beside |chosen|, for the engine to
// write into: the rename to |chosen| then stays on one file system, and a
// run killed meanwhile leaves a name that says what it was. It is made as
// any new file is, since the engine gives the download the permissions of
// the file it replaces. Empty, with errno set, when none could be made.
QString MakePartBeside(const QString& chosen) {
  constexpr int kRandomLength = 6;
  constexpr int kAttempts = 100;
  constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // With the name the engine writes under until it is done.
  constexpr int kAdded = sizeof("..XXXXXX.part.download") - 1;
  const QFileInfo target(chosen);
  QString name = target.fileName();
  while (QFile::encodeName(name).size() > NAME_MAX - kAdded)
    name.chop(1);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    QString random;
    for (int i = 0; i < kRandomLength; ++i) {
      random += QChar::fromLatin1(kLetters[QRandomGenerator::system()->bounded(
          static_cast<int>(sizeof(kLetters) - 1))]);
    }
    const QString path =
        QStringLiteral("%1/.%2.%3.part").arg(target.path(), name, random);
    const int file = open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (file >= 0) {
      close(file);
      return path;
    }
    if (errno != EEXIST)
      return QString();
  }
  return QString();
}

// Copies |source| into the existing file |target|, on the disk once this
// returns. Answers why it could not, or an empty string.
QString CopyWhole(const QString& source, const QString& target) {
  QFile from(source);
  if (!from.open(QIODevice::ReadOnly))
    return from.errorString();
  QFile to(target);
  if (!to.open(QIODevice::WriteOnly))
    return to.errorString();
  constexpr qint64 kChunk = 1 << 20;
  while (!from.atEnd()) {
    const QByteArray chunk = from.read(kChunk);
    if (chunk.isEmpty() && from.error() != QFileDevice::NoError)
      return from.errorString();
    if (to.write(chunk) != chunk.size())
      return to.errorString();
  }
  if (!to.flush())
    return to.errorString();
  if (fsync(to.handle()) != 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  return QString();
}

}  // namespace

QString MakeScratch(const QString& chosen) {
  return RunningEngine().download_answer_can_wait ? MakePartBeside(chosen)
                                                  : MakeInPrivateFolder();
}

void RemoveScratch(const QString& scratch) {
  if (!RunningEngine().download_answer_can_wait) {
    QDir(QFileInfo(scratch).path()).removeRecursively();
    return;
  }
  QFile::remove(scratch);
  QFile::remove(scratch + QStringLiteral(".download"));
}

void RemoveEngineWaitingFiles() {
  const QByteArray prefix =
      QFile::encodeName(QDir::tempPath() + "/.org.chromium.Chromium.");
  DIR* open_files = opendir("/proc/self/fd");
  if (!open_files)
    return;
  while (const dirent* entry = readdir(open_files)) {
    char path[PATH_MAX];
    const ssize_t length =
        readlinkat(dirfd(open_files), entry->d_name, path, sizeof(path) - 1);
    if (length <= 0)
      continue;
    path[length] = '\0';
    if (std::strncmp(path, prefix.constData(), prefix.size()) == 0)
      unlink(path);
  }
  closedir(open_files);
}

QString MoveWhole(const QString& written, const QString& chosen) {
  if (std::rename(QFile::encodeName(written).constData(),
                  QFile::encodeName(chosen).constData()) == 0) {
    return QString();
  }
  if (errno != EXDEV)
    return QString::fromLocal8Bit(std::strerror(errno));
  // Copied into a new file beside |chosen| and renamed over it, as within
  // one file system: a symbolic link there is replaced, never written
  // through.
  const QString part = MakePartBeside(chosen);
  if (part.isEmpty())
    return QString::fromLocal8Bit(std::strerror(errno));
  QString failure = CopyWhole(written, part);
  if (failure.isEmpty() &&
      std::rename(QFile::encodeName(part).constData(),
                  QFile::encodeName(chosen).constData()) != 0) {
    failure = QString::fromLocal8Bit(std::strerror(errno));
  }
  if (!failure.isEmpty())
    QFile::remove(part);
  return failure;
}

}  // namespace backend_qt
