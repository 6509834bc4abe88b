/*
 * Keeps no state of its own: each call asks the page's dialog code anew about the window.
 */
#include "cef/backend_qt/window/file_dialogs.h"

#include <QWebEngineView>

#include "cef/backend_qt/page/download_dialogs.h"
#include "cef/backend_qt/page/file_system_access.h"

namespace backend_qt {

FileDialogs::FileDialogs(WindowParts& parts) : window_(parts.view) {}

bool FileDialogs::HasOpenDialog() const {
  return HasSaveDialog(window_) || HasWriteQuestion(window_);
}

}  // namespace backend_qt
