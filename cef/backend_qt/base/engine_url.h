#ifndef CEF_BACKEND_QT_BASE_ENGINE_URL_H_
#define CEF_BACKEND_QT_BASE_ENGINE_URL_H_

#include <QString>
#include <QUrl>

#include <string>

namespace backend_qt {

// The address a browser was created with, as the engine loads it. A value
// with a scheme is a URL and passes as it is; any other names a file, as on
// Chromium's command line: absolute, or relative to |working_folder|, it
// becomes that file's file: URL; a folder with an index.html, an app as
// the README calls it, becomes its index.html's. An empty value stays
// empty.
QUrl ToEngineUrl(const std::string& address, const QString& working_folder);

// The same, relative to the process's working directory.
QUrl ToEngineUrl(const std::string& address);

// The address of the engine's own error document, which it shows in a
// frame whose load failed.
inline constexpr char kEngineErrorAddress[] = "chrome-error://chromewebdata/";

// The one line that tells a user whose start address reads as one of a
// scheme the engine shows no page of (a file name with a colon, `a:b.html`:
// the window stays blank) how to name the file instead; empty for any
// other address.
std::string UnopenedAddressNote(const std::string& address);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BASE_ENGINE_URL_H_
