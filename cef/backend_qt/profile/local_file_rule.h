#ifndef CEF_BACKEND_QT_PROFILE_LOCAL_FILE_RULE_H_
#define CEF_BACKEND_QT_PROFILE_LOCAL_FILE_RULE_H_

#include <QString>
#include <QStringList>
#include <QWebEngineUrlRequestInfo>

class QUrl;

namespace backend_qt {

// Which loads of local files a page may make. The engine gives every local
// document one origin, so a page can look into whatever local file it
// frames, opens, imports or draws; and it lets them fetch any local file.
// Local files may therefore only be loaded when they belong to the
// application (the folders of the addresses the client opened) and only as
// documents, stylesheets, scripts, images, fonts, media and objects;
// fetches, XMLHttpRequests and workers of local files fail, as in
// Chromium. Loads of any other scheme are not this rule's.
class LocalFileRule {
 public:
  // Lets pages load the files in the folder of |url| and below, when it is
  // a local address. A local address naming a folder (with or without its
  // slash) lets its files be loaded.
  void AllowFolderOf(const QUrl& url);

  // Whether a load of |url| as |type| may go ahead.
  bool Allows(const QUrl& url,
              QWebEngineUrlRequestInfo::ResourceType type) const;

 private:
  bool InAllowedFolder(const QUrl& url) const;

  // Absolute folder paths, each ending with a slash.
  QStringList folders_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_LOCAL_FILE_RULE_H_
