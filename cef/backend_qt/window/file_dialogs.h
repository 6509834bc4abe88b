#ifndef CEF_BACKEND_QT_WINDOW_FILE_DIALOGS_H_
#define CEF_BACKEND_QT_WINDOW_FILE_DIALOGS_H_

#include "cef/backend_qt/window/window_feature.h"

namespace backend_qt {

// The window's questions about the user's files: where a download of its
// page goes (page/download_dialogs.h) and whether its page may write a
// folder (page/file_system_access.h). A close of the window goes through
// them: a save dialog goes with its window, and the download with it; the
// question too, refusing the write.
class FileDialogs : public WindowFeature {
 public:
  explicit FileDialogs(WindowParts& parts);

  bool HasOpenDialog() const override;

 private:
  const QWidget* const window_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_FILE_DIALOGS_H_
