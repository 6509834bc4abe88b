#ifndef CEF_BACKEND_QT_PROFILE_LOCAL_FILE_GUARD_H_
#define CEF_BACKEND_QT_PROFILE_LOCAL_FILE_GUARD_H_

#include <QWebEngineUrlRequestInterceptor>

#include <functional>

#include "cef/backend_qt/profile/local_file_rule.h"

class QUrl;

namespace backend_qt {

// Keeps pages from reading local files by script: blocks every load that
// the LocalFileRule refuses. Workers need the engine switches in
// local_file_guard_switches.h besides.
class LocalFileGuard : public QWebEngineUrlRequestInterceptor {
 public:
  // Told, on the guard's thread, of each load it blocked: the address, and
  // the address of the top-level document the load was for.
  using BlockedLoad =
      std::function<void(const QUrl& url, const QUrl& first_party)>;

  LocalFileGuard(QObject* parent, BlockedLoad blocked);

  // As LocalFileRule::AllowFolderOf; called for every address the client
  // opens.
  void AllowFolderOf(const QUrl& url);

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  const BlockedLoad blocked_;
  LocalFileRule rule_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_LOCAL_FILE_GUARD_H_
