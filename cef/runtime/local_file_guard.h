#ifndef CEF_RUNTIME_LOCAL_FILE_GUARD_H_
#define CEF_RUNTIME_LOCAL_FILE_GUARD_H_

#include <QString>
#include <QStringList>
#include <QWebEngineUrlRequestInterceptor>

class QUrl;

namespace cef_runtime {

// Keeps pages from reading local files by script. The engine gives every
// local document one origin, so a page can look into whatever local file
// it frames, opens, imports or draws; and it lets them fetch any local
// file. Local pages may therefore only load local files that belong to
// the application (the folders of the addresses the client opened) and
// only as documents, stylesheets, scripts, images, fonts, media and
// objects; fetches, XMLHttpRequests and workers of local files fail, as
// in Chromium.
class LocalFileGuard : public QWebEngineUrlRequestInterceptor {
 public:
  // Engine switches without which some contexts would read local files
  // past this guard. The engine gives a shared worker loaders of its own,
  // made in the browser process where no interceptor sees them, so a
  // local page's shared worker could read any file; Chromium never starts
  // one for a local page. The engine can only turn shared workers off for
  // every page.
  static constexpr const char* kEngineSwitches[] = {
      "--disable-shared-workers"};

  explicit LocalFileGuard(QObject* parent);

  // Lets pages load the files in the folder of |url| and below, when it is
  // a local address. Called for every address the client opens.
  void AllowFolderOf(const QUrl& url);

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  bool InAllowedFolder(const QUrl& url) const;

  // Absolute folder paths, each ending with a slash.
  QStringList folders_;
};

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_LOCAL_FILE_GUARD_H_
