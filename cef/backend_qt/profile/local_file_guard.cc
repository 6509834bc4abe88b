#include "cef/backend_qt/profile/local_file_guard.h"

#include <QMetaObject>
#include <QUrl>

#include <utility>

namespace backend_qt {

LocalFileGuard::LocalFileGuard(QObject* parent, BlockedLoad blocked)
    : QWebEngineUrlRequestInterceptor(parent), blocked_(std::move(blocked)) {}

void LocalFileGuard::AllowFolderOf(const QUrl& url) {
  rule_.AllowFolderOf(url);
}

void LocalFileGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QUrl url = info.requestUrl();
  if (rule_.Allows(url, info.resourceType()))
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
