#include "cef/backend_qt/start_up/nothing_on_disk.h"

#include <QSettings>
#include <QString>
#include <QWebEngineProfile>

namespace backend_qt {

namespace {

// A path below which no file or folder can ever be made.
const QString& Nowhere() {
  static const QString path = QStringLiteral("/dev/null");
  return path;
}

}  // namespace

void KeepQtSettingsOffDisk() {
  for (QSettings::Format format :
       {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, Nowhere());
  }
}

void KeepProfileOffDisk(QWebEngineProfile* profile) {
  profile->setPersistentStoragePath(Nowhere() + QStringLiteral("/profile"));
}

}  // namespace backend_qt
