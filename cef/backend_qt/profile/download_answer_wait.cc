/*
 * Compares the running engine's version with 6.10, once per run.
 */
#include "cef/backend_qt/profile/download_answer_wait.h"

#include <qtwebenginecoreglobal.h>
#include <QString>
#include <QVersionNumber>

namespace backend_qt {

bool DownloadAnswerCanWait() {
  // Compared number by number: 6.8.2 is below 6.10, 6.10.2 above it.
  static const bool can_wait =
      QVersionNumber::fromString(QString::fromLatin1(qWebEngineVersion())) >=
      QVersionNumber(6, 10);
  return can_wait;
}

}  // namespace backend_qt
