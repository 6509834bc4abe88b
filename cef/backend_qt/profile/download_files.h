#ifndef CEF_BACKEND_QT_PROFILE_DOWNLOAD_FILES_H_
#define CEF_BACKEND_QT_PROFILE_DOWNLOAD_FILES_H_

#include <QString>

namespace backend_qt {

// The file the engine is to write a download into until it is done, made
// anew: beside |chosen| where the answer can wait for the user (see
// EngineCapabilities::download_answer_can_wait), else in a new private folder,
// before anything is chosen. Empty, with errno set, when none could be made.
QString MakeScratch(const QString& chosen);

// Removes |scratch| and what the engine writes beside it until it is done,
// "<scratch>.download"; with the private folder, the folder.
void RemoveScratch(const QString& scratch);

// Removes the files the engine holds open in the temporary folder for
// downloads whose answer waits, ".org.chromium.Chromium.XXXXXX": it removes
// them itself once it has the answer, and a run that ends before that
// would leave them.
void RemoveEngineWaitingFiles();

// Puts |written| at |chosen| whole, replacing what the user agreed to
// replace (a symbolic link itself, not the file it leads to): renamed
// within a file system, else copied beside |chosen| first.
// Answers why it could not, or an empty string.
QString MoveWhole(const QString& written, const QString& chosen);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_DOWNLOAD_FILES_H_
