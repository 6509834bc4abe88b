#ifndef CEF_BACKEND_QT_PAGE_KEPT_FILES_H_
#define CEF_BACKEND_QT_PAGE_KEPT_FILES_H_

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>

#include <vector>

#include "cef/backend_qt/page/emptied_file.h"

namespace backend_qt {

// The content of the existing files a user chose to save to in one page's
// dialogs, kept from the moment of the pick, since the engine empties such
// a file before the page writes. A file the page's write did not replace
// gets its content back when the page's swap file goes without replacing
// it (the write was aborted or failed), when the page goes and when the
// run ends; a file the page replaced is never touched again.
class KeptFiles : public QObject {
 public:
  // Files larger than this are not kept.
  static constexpr int64_t kLargestKept = 32 * 1024 * 1024;

  KeptFiles();
  ~KeptFiles() override;

  // Keeps the content of the regular file at |path|, as it is now.
  void Keep(const QString& path);

 private:
  struct Kept {
    // What the user picked, beside which the page's swap file comes.
    QString path;
    // The file the engine emptied: |path|, or the file a symbolic link
    // picked led to, which the page's saved file does not replace.
    QString file;
    FileSeen seen;
    QByteArray content;
  };

  void OnFolderChanged(const QString& folder);
  // Puts back every kept file that is still emptied.
  void PutAllBack();
  // Acts on |kept| while the page is |writing| or not; true once it is
  // dropped.
  bool Settle(const Kept& kept, bool writing);

  std::vector<Kept> kept_;
  QFileSystemWatcher folders_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_KEPT_FILES_H_
