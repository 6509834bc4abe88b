#include "cef/backend_qt/profile/local_file_rule.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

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

void LocalFileRule::AllowFolderOf(const QUrl& url) {
  const QString path = LocalPath(url);
  if (path.isEmpty())
    return;
  QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
  if (!path.endsWith(QLatin1Char('/')) && QFileInfo(path).isDir())
    folder = path + QLatin1Char('/');
  if (!folders_.contains(folder))
    folders_.append(folder);
}

bool LocalFileRule::Allows(const QUrl& url,
                           QWebEngineUrlRequestInfo::ResourceType type) const {
  if (url.scheme() != QLatin1String("file"))
    return true;
  return IsEmbedding(type) && InAllowedFolder(url);
}

bool LocalFileRule::InAllowedFolder(const QUrl& url) const {
  const QString path = LocalPath(url);
  if (path.isEmpty())
    return false;
  for (const QString& folder : folders_) {
    if (path.startsWith(folder))
      return true;
  }
  return false;
}

}  // namespace backend_qt
