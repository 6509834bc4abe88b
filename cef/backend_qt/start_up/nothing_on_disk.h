#ifndef CEF_BACKEND_QT_START_UP_NOTHING_ON_DISK_H_
#define CEF_BACKEND_QT_START_UP_NOTHING_ON_DISK_H_

class QWebEngineProfile;

namespace backend_qt {

// Qt and the engine keep a little on disk of their own accord even for an
// off-the-record profile: the file dialogs' history and last folder, and
// empty storage folders once a page uses web storage. The program keeps
// no state, so both go under /dev/null, where nothing can be made: the
// dialogs start fresh each time and the page's storage stays in memory.
void KeepQtSettingsOffDisk();
void KeepProfileOffDisk(QWebEngineProfile* profile);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_START_UP_NOTHING_ON_DISK_H_
