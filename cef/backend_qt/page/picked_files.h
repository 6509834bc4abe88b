#ifndef CEF_BACKEND_QT_PAGE_PICKED_FILES_H_
#define CEF_BACKEND_QT_PAGE_PICKED_FILES_H_

#include <QString>
#include <QStringList>

#include <vector>

namespace backend_qt {

// What the user chose in one page's file dialogs, and so what that page's
// handles may reach: a file-system access request is answered from this
// alone, so a page never gets a path the user did not pick there.
class PickedFiles {
 public:
  enum class Kind { kOpened, kSaved, kFolder };

  // What a request for |path| may be granted.
  struct Grant {
    bool read = false;
    bool write = false;
  };

  void Add(Kind kind, const QStringList& paths);

  // The grant for a file handle at |path|: reading a file the user opened,
  // reading and writing one the user chose to save to.
  Grant ForFile(const QString& path) const;
  // Whether |path| is a folder the user chose.
  bool IsChosenFolder(const QString& path) const;

 private:
  struct Pick {
    Kind kind;
    QString path;
  };
  std::vector<Pick> picks_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_PICKED_FILES_H_
