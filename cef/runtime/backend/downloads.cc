#include "backend/downloads.h"

#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

namespace cef_runtime {

namespace {

using Request = QWebEngineDownloadRequest;

// How long a chosen download may go without data while it alone keeps the
// run going: a server that stops sending must not keep an unseen process
// around for ever.
constexpr std::chrono::seconds kStalledBound{30};

// The name the engine writes under in the private folder; the folder's own
// name is what makes it unique.
constexpr char kWrittenName[] = "download";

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

// A folder only this user can reach, in the temporary folder; empty when
// none could be made.
QString MakePrivateFolder() {
  QByteArray pattern =
      QFile::encodeName(QDir::tempPath() + "/ravelune-download-XXXXXX");
  return mkdtemp(pattern.data()) ? QFile::decodeName(pattern) : QString();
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
  for (const QString& folder : folders_)
    QDir(folder).removeRecursively();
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
  const QString folder = MakePrivateFolder();
  if (folder.isEmpty()) {
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    // Left as it is, the engine cancels it.
    TellFailed(Download{request, QString(), WindowOf(*request),
                        request->suggestedFileName()},
               reason);
    return;
  }
  folders_.push_back(folder);
  const int id = next_id_++;
  Download& download = downloads_[id];
  download.request = request;
  download.folder = folder;
  download.window = WindowOf(*request);
  download.last_data = std::chrono::steady_clock::now();
  // Read before the engine is told to write into the private folder.
  const QString start_folder = StartFolder(*request);
  const QString name = request->suggestedFileName().isEmpty()
                           ? request->downloadFileName()
                           : request->suggestedFileName();
  request->setDownloadDirectory(folder);
  request->setDownloadFileName(QString::fromLatin1(kWrittenName));
  connect(request, &Request::receivedBytesChanged, this, [this, id] {
    auto download = downloads_.find(id);
    if (download != downloads_.end())
      download->second.last_data = std::chrono::steady_clock::now();
  });
  connect(request, &Request::stateChanged, this,
          [this, id] { OnStateChanged(id); });
  request->accept();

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
  if (!download.failure.isEmpty()) {
    TellFailed(download, download.failure);
    Discard(id);
  } else if (download.written) {
    Finish(id);
  }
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
  const QString failure =
      MoveWhole(download.folder + '/' + QString::fromLatin1(kWrittenName),
                download.chosen);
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
  QDir(download.folder).removeRecursively();
  downloads_.erase(found);
}

void Downloads::TellFailed(const Download& download, const QString& reason) {
  ++open_messages_;
  QPointer<Downloads> self(this);
  TellSaveFailed(download.window,
                 download.chosen.isEmpty() ? download.folder : download.chosen,
                 reason, [self] {
                   if (self)
                     --self->open_messages_;
                 });
}

}  // namespace cef_runtime
