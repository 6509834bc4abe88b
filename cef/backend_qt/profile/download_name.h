#ifndef CEF_BACKEND_QT_PROFILE_DOWNLOAD_NAME_H_
#define CEF_BACKEND_QT_PROFILE_DOWNLOAD_NAME_H_

#include <QString>

namespace backend_qt {

// The name a download is offered under, made from what the page or server
// suggests as Chromium makes it on Linux: a file name and never a path.
// Dots at either end go, path separators, control, format and other
// characters Chromium refuses become "_" (whitespace and "~" only at either
// end), the name is cut to 255 bytes with its extension kept, and one that
// is left empty, or names only separators, is "download".
QString SafeDownloadName(const QString& suggested);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_DOWNLOAD_NAME_H_
