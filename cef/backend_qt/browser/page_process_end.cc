#include "cef/backend_qt/browser/page_process_end.h"

namespace backend_qt {

bool PageProcessCrashed(QWebEnginePage::RenderProcessTerminationStatus status) {
  // A normal end comes only once the engine itself let the process go;
  // every other status leaves the page without its process.
  return status != QWebEnginePage::NormalTerminationStatus;
}

}  // namespace backend_qt
