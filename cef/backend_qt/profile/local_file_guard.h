#ifndef CEF_BACKEND_QT_PROFILE_LOCAL_FILE_GUARD_H_
#define CEF_BACKEND_QT_PROFILE_LOCAL_FILE_GUARD_H_

#include <QString>
#include <QStringList>
#include <QWebEngineUrlRequestInterceptor>

#include <functional>

class QUrl;

namespace backend_qt {

// Keeps pages from reading local files by script. The engine gives every
// local document one origin, so a page can look into whatever local file
// it frames, opens, imports or draws; and it lets them fetch any local
// file. Local pages may therefore only load local files that belong to
// the application (the folders of the addresses the client opened) and
// only as documents, stylesheets, scripts, images, fonts, media and
// objects; fetches, XMLHttpRequests and workers of local files fail, as
// in Chromium. Workers need the engine switches in
// local_file_guard_switches.h besides.
class LocalFileGuard : public QWebEngineUrlRequestInterceptor {
 public:
  // Told, on the guard's thread, of each load it blocked: the address, and
  // the address of the top-level document the load was for.
  using BlockedLoad =
      std::function<void(const QUrl& url, const QUrl& first_party)>;

  LocalFileGuard(QObject* parent, BlockedLoad blocked);

  // Lets pages load the files in the folder of |url| and below, when it is
  // a local address. Called for every address the client opens.
  void AllowFolderOf(const QUrl& url);

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  bool InAllowedFolder(const QUrl& url) const;

  const BlockedLoad blocked_;
  // Absolute folder paths, each ending with a slash.
  QStringList folders_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_LOCAL_FILE_GUARD_H_
