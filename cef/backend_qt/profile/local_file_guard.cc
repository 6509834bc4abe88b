#include "cef/backend_qt/profile/local_file_guard.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>

#include <utility>

namespace backend_qt {

namespace {

// What a local page may load from a local file: what it can embed, show
// or navigate to. Everything else (XMLHttpRequest and fetch, workers,
// prefetches, pings, text tracks and other fetch-like loads) reads a file
// into script, which Chromium refuses local pages.
bool IsEmbedding(QWebEngineUrlRequestInfo::ResourceType type) {
  switch (type) {
    case QWebEngineUrlRequestInfo::ResourceTypeMainFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeSubFrame:
    case QWebEngineUrlRequestInfo::ResourceTypeStylesheet:
    case QWebEngineUrlRequestInfo::ResourceTypeScript:
    case QWebEngineUrlRequestInfo::ResourceTypeImage:
    case QWebEngineUrlRequestInfo::ResourceTypeFontResource:
    case QWebEngineUrlRequestInfo::ResourceTypeObject:
    case QWebEngineUrlRequestInfo::ResourceTypeMedia:
    case QWebEngineUrlRequestInfo::ResourceTypeFavicon:
      return true;
    default:
      return false;
  }
}

// The decoded, normalised path of a local address; empty for any other.
QString LocalPath(const QUrl& url) {
  if (!url.isLocalFile() || !url.host().isEmpty())
    return QString();
  const QString path = url.path(QUrl::FullyDecoded);
  if (!path.startsWith(QLatin1Char('/')))
    return QString();
  QString clean = QDir::cleanPath(path);
  if (path.endsWith(QLatin1Char('/')) && !clean.endsWith(QLatin1Char('/')))
    clean += QLatin1Char('/');
  return clean;
}

}  // namespace

LocalFileGuard::LocalFileGuard(QObject* parent, BlockedLoad blocked)
    : QWebEngineUrlRequestInterceptor(parent), blocked_(std::move(blocked)) {}

void LocalFileGuard::AllowFolderOf(const QUrl& url) {
  const QString path = LocalPath(url);
  if (path.isEmpty())
    return;
  QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
  // A folder's own address names that folder, with or without its slash.
  if (!path.endsWith(QLatin1Char('/')) && QFileInfo(path).isDir())
    folder = path + QLatin1Char('/');
  if (!folders_.contains(folder))
    folders_.append(folder);
}

bool LocalFileGuard::InAllowedFolder(const QUrl& url) const {
  const QString path = LocalPath(url);
  if (path.isEmpty())
    return false;
  for (const QString& folder : folders_) {
    if (path.startsWith(folder))
      return true;
  }
  return false;
}

void LocalFileGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (url.scheme() != QLatin1String("file"))
    return;
  if (IsEmbedding(info.resourceType()) && InAllowedFolder(url))
    return;
  info.block(true);
  // Some engines ask on their IO thread; the report is made on the guard's.
  QMetaObject::invokeMethod(
      this,
      [this, url, first_party = info.firstPartyUrl()] {
        blocked_(url, first_party);
      },
      Qt::QueuedConnection);
}

}  // namespace backend_qt
