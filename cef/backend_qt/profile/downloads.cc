#include "cef/backend_qt/profile/downloads.h"

#include <QDir>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cerrno>
#include <cstring>
#include <vector>

#include "cef/backend_qt/engine/engine_capabilities.h"
#include "cef/backend_qt/page/download_dialogs.h"
#include "cef/backend_qt/profile/download_files.h"
#include "cef/backend_qt/profile/download_limiter.h"
#include "cef/backend_qt/profile/download_name.h"

namespace backend_qt {

namespace {

using Request = QWebEngineDownloadRequest;

// How long a chosen download may go without data while it alone keeps the
// run going: a server that stops sending must not keep an unseen process
// around for ever.
constexpr std::chrono::seconds kStalledBound{30};

// Where the save dialog starts: the profile's downloads folder, as
// Chromium's does, when there is one. Never the request's own folder, which
// the engine makes from the suggested name's path.
QString StartFolder(const QWebEngineProfile& profile) {
  const QString folder = profile.downloadPath();
  return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// The window that asked for |request|, or null once it has gone.
QWidget* WindowOf(const Request& request) {
  QWebEnginePage* page = request.page();
  QWebEngineView* view = page ? QWebEngineView::forPage(page) : nullptr;
  return view ? view->window() : nullptr;
}

}  // namespace

Downloads::Downloads(QWebEngineProfile* profile)
    : QObject(profile), profile_(profile), limiter_(new DownloadLimiter(this)) {
  connect(profile, &QWebEngineProfile::downloadRequested, this,
          &Downloads::OnRequested);
}

Downloads::~Downloads() {
  for (auto& [id, download] : downloads_) {
    if (download.request)
      download.request->cancel();
  }
  RemoveScratches();
}

void Downloads::RemoveScratches() const {
  for (const QString& scratch : scratches_)
    RemoveScratch(scratch);
  if (RunningEngine().download_answer_can_wait)
    RemoveEngineWaitingFiles();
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
  // Whatever the page or server suggests is offered as a name in the start
  // folder, never as a path the dialog would follow.
  download.offered_name = SafeDownloadName(
      request->suggestedFileName().isEmpty() ? request->downloadFileName()
                                             : request->suggestedFileName());
  connect(request, &Request::receivedBytesChanged, this, [this, id] {
    auto download = downloads_.find(id);
    if (download != downloads_.end())
      download->second.last_data = std::chrono::steady_clock::now();
  });
  connect(request, &Request::stateChanged, this,
          [this, id] { OnStateChanged(id); });
  QPointer<Downloads> self(this);
  const DownloadLimiter::Verdict verdict = limiter_->Check(
      request->page(), download.window, [self, id](bool allowed) {
        if (self)
          self->OnLimiterAnswered(id, allowed);
      });
  if (verdict == DownloadLimiter::Verdict::kRefused) {
    Discard(id);
    return;
  }
  if (!RunningEngine().download_answer_can_wait) {
    const QString failure = StartWriting(download);
    if (!failure.isEmpty()) {
      download.chosen = download.offered_name;
      Fail(id, failure);
      return;
    }
    // Kept from taking data while the page's question is up.
    if (verdict == DownloadLimiter::Verdict::kWaiting)
      request->pause();
  }
  if (verdict == DownloadLimiter::Verdict::kAllowed)
    AskWhere(id);
}

void Downloads::OnLimiterAnswered(int id, bool allowed) {
  auto found = downloads_.find(id);
  if (found == downloads_.end())
    return;
  if (!allowed) {
    Discard(id);
    return;
  }
  Request* request = found->second.request;
  if (request && request->isPaused())
    request->resume();
  AskWhere(id);
}

void Downloads::AskWhere(int id) {
  Download& download = downloads_.at(id);
  QPointer<Downloads> self(this);
  AskWhereToSave(download.window, StartFolder(*profile_), download.offered_name,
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
  if (!download.failure.isEmpty())
    Fail(id, download.failure);
  else if (download.written)
    Finish(id);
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
      if (download.given_up)
        Fail(id, tr("no data came for %1 seconds").arg(kStalledBound.count()));
      return;
    case Request::DownloadInterrupted:
      download.failure = download.request->interruptReasonString();
      // Told once the user has chosen where it was to go.
      if (!download.chosen.isEmpty())
        Fail(id, download.failure);
      return;
  }
}

void Downloads::Finish(int id) {
  Download& download = downloads_.at(id);
  const QString failure = MoveWhole(download.scratch, download.chosen);
  if (failure.isEmpty())
    Discard(id);
  else
    Fail(id, failure);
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

void Downloads::Fail(int id, const QString& reason) {
  const Download& download = downloads_.at(id);
  ++open_messages_;
  QPointer<Downloads> self(this);
  TellSaveFailed(download.window, download.chosen, reason, [self] {
    if (self)
      --self->open_messages_;
  });
  Discard(id);
}

}  // namespace backend_qt
