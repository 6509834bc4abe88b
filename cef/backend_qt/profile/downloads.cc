#include "profile/downloads.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <qtwebenginecoreglobal.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QVersionNumber>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "page/download_dialogs.h"

namespace backend_qt {

namespace {

using Request = QWebEngineDownloadRequest;

// How long a chosen download may go without data while it alone keeps the
// run going: a server that stops sending must not keep an unseen process
// around for ever.
constexpr std::chrono::seconds kStalledBound{30};

// Where the save dialog starts: the engine's downloads folder, as
// Chromium's does, when there is one.
QString StartFolder(const Request& request) {
  const QString folder = request.downloadDirectory();
  return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// The window that asked for |request|, or null once it has gone.
QWidget* WindowOf(const Request& request) {
  QWebEnginePage* page = request.page();
  QWebEngineView* view = page ? QWebEngineView::forPage(page) : nullptr;
  return view ? view->window() : nullptr;
}

// Whether the engine lets a download's answer wait past its announcement,
// so that nothing is written before the user has chosen. Measured with a
// request left pending in the slot and answered 800 ms later: Qt WebEngine
// 6.10.2 keeps it and then writes it; 6.4.2 and 6.8.2 cancel and delete it
// when the slot returns. Asked of the running engine, not of the headers:
// Debian 13's backported 6.10 ships headers that say 6.8. The private
// folder path can go once no engine older than 6.10 is supported.
bool AnswerCanWait() {
  static const bool can_wait =
      QVersionNumber::fromString(QString::fromLatin1(qWebEngineVersion())) >=
      QVersionNumber(6, 10);
  return can_wait;
}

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

// The file the engine is to write |chosen| into, made anew.
QString MakeScratch(const QString& chosen) {
  return AnswerCanWait() ? MakePartBeside(chosen) : MakeInPrivateFolder();
}

// Removes |scratch| and what the engine writes beside it until it is done,
// "<scratch>.download"; with the private folder, the folder.
void RemoveScratch(const QString& scratch) {
  if (!AnswerCanWait()) {
    QDir(QFileInfo(scratch).path()).removeRecursively();
    return;
  }
  QFile::remove(scratch);
  QFile::remove(scratch + QStringLiteral(".download"));
}

// Puts |written| at |chosen| whole, replacing what the user agreed to
// replace: renamed within a file system, else copied beside |chosen| first.
// Answers why it could not, or an empty string.
QString MoveWhole(const QString& written, const QString& chosen) {
  if (std::rename(QFile::encodeName(written).constData(),
                  QFile::encodeName(chosen).constData()) == 0) {
    return QString();
  }
  if (errno != EXDEV)
    return QString::fromLocal8Bit(std::strerror(errno));
  QFile source(written);
  if (!source.open(QIODevice::ReadOnly))
    return source.errorString();
  QSaveFile target(chosen);
  if (!target.open(QIODevice::WriteOnly))
    return target.errorString();
  constexpr qint64 kChunk = 1 << 20;
  while (!source.atEnd()) {
    const QByteArray chunk = source.read(kChunk);
    if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
      return source.errorString();
    if (target.write(chunk) != chunk.size())
      return target.errorString();
  }
  return target.commit() ? QString() : target.errorString();
}

}  // namespace

Downloads::Downloads(QWebEngineProfile* profile) : QObject(profile) {
  connect(profile, &QWebEngineProfile::downloadRequested, this,
          &Downloads::OnRequested);
}

Downloads::~Downloads() {
  for (auto& [id, download] : downloads_) {
    if (download.request)
      download.request->cancel();
  }
  for (const QString& scratch : scratches_)
    RemoveScratch(scratch);
}

bool Downloads::HoldsEndOfRun() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<QPointer<Request>> stalled;
  for (auto& [id, download] : downloads_) {
    if (!download.chosen.isEmpty() && !download.given_up && download.request &&
        download.request->state() == Request::DownloadInProgress &&
        now - download.last_data > kStalledBound) {
      download.given_up = true;
      stalled.push_back(download.request);
    }
  }
  // Cancelled only now: the engine may report it at once, which ends its
  // entry.
  for (const QPointer<Request>& request : stalled) {
    if (request)
      request->cancel();
  }
  return !downloads_.empty() || open_messages_ > 0;
}

void Downloads::OnRequested(Request* request) {
  const int id = next_id_++;
  Download& download = downloads_[id];
  download.request = request;
  download.window = WindowOf(*request);
  download.last_data = std::chrono::steady_clock::now();
  // Read before the engine is told where to write.
  const QString start_folder = StartFolder(*request);
  const QString name = request->suggestedFileName().isEmpty()
                           ? request->downloadFileName()
                           : request->suggestedFileName();
  connect(request, &Request::receivedBytesChanged, this, [this, id] {
    auto download = downloads_.find(id);
    if (download != downloads_.end())
      download->second.last_data = std::chrono::steady_clock::now();
  });
  connect(request, &Request::stateChanged, this,
          [this, id] { OnStateChanged(id); });
  if (!AnswerCanWait()) {
    const QString failure = StartWriting(download);
    if (!failure.isEmpty()) {
      download.chosen = name;
      TellFailed(download, failure);
      Discard(id);
      return;
    }
  }

  QPointer<Downloads> self(this);
  AskWhereToSave(download.window, start_folder, name,
                 [self, id](const QString& path) {
                   if (self)
                     self->OnChosen(id, path);
                 });
}

void Downloads::OnChosen(int id, const QString& path) {
  auto found = downloads_.find(id);
  if (found == downloads_.end())
    return;
  Download& download = found->second;
  if (path.isEmpty()) {
    Discard(id);
    return;
  }
  download.chosen = QFileInfo(path).absoluteFilePath();
  download.last_data = std::chrono::steady_clock::now();
  if (download.scratch.isEmpty()) {
    // Once writing, the engine may end the entry before this returns.
    const QString failure = StartWriting(download);
    if (failure.isEmpty())
      return;
    download.failure = failure;
  }
  if (!download.failure.isEmpty()) {
    TellFailed(download, download.failure);
    Discard(id);
  } else if (download.written) {
    Finish(id);
  }
}

QString Downloads::StartWriting(Download& download) {
  if (!download.request)
    return tr("the page withdrew it");
  download.scratch = MakeScratch(download.chosen);
  if (download.scratch.isEmpty())
    return QString::fromLocal8Bit(std::strerror(errno));
  scratches_.push_back(download.scratch);
  const QFileInfo scratch(download.scratch);
  download.request->setDownloadDirectory(scratch.path());
  download.request->setDownloadFileName(scratch.fileName());
  download.request->accept();
  return QString();
}

void Downloads::OnStateChanged(int id) {
  auto found = downloads_.find(id);
  if (found == downloads_.end() || !found->second.request)
    return;
  Download& download = found->second;
  switch (download.request->state()) {
    case Request::DownloadRequested:
    case Request::DownloadInProgress:
      return;
    case Request::DownloadCompleted:
      download.written = true;
      if (!download.chosen.isEmpty())
        Finish(id);
      return;
    case Request::DownloadCancelled:
      if (download.given_up) {
        TellFailed(
            download,
            tr("no data came for %1 seconds").arg(kStalledBound.count()));
        Discard(id);
      }
      return;
    case Request::DownloadInterrupted:
      download.failure = download.request->interruptReasonString();
      // Told once the user has chosen where it was to go.
      if (!download.chosen.isEmpty()) {
        TellFailed(download, download.failure);
        Discard(id);
      }
      return;
  }
}

void Downloads::Finish(int id) {
  Download& download = downloads_.at(id);
  const QString failure = MoveWhole(download.scratch, download.chosen);
  if (!failure.isEmpty())
    TellFailed(download, failure);
  Discard(id);
}

void Downloads::Discard(int id) {
  auto found = downloads_.find(id);
  Download& download = found->second;
  if (download.request &&
      (download.request->state() == Request::DownloadRequested ||
       download.request->state() == Request::DownloadInProgress)) {
    download.request->cancel();
  }
  if (!download.scratch.isEmpty())
    RemoveScratch(download.scratch);
  downloads_.erase(found);
}

void Downloads::TellFailed(const Download& download, const QString& reason) {
  ++open_messages_;
  QPointer<Downloads> self(this);
  TellSaveFailed(download.window, download.chosen, reason, [self] {
    if (self)
      --self->open_messages_;
  });
}

}  // namespace backend_qt
