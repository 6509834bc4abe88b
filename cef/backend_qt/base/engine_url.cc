#include "cef/backend_qt/base/engine_url.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <iterator>

namespace backend_qt {

namespace {

// The schemes the engine shows pages of, Qt's own resources (qrc) among
// them; any other gets a blank window.
constexpr const char* kShownSchemes[] = {
    "about", "blob", "chrome", "data", "devtools",
    "file",  "http", "https",  "qrc",  "view-source"};

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A scheme as URLs spell it: a letter, then letters, digits, "+", "-" or
// ".", up to the first colon. A file name with a colon in it can still be
// given as a path ("./a:b.html").
bool HasScheme(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 || !IsAsciiLetter(text[0]))
    return false;
  for (size_t i = 1; i < colon; ++i) {
    const char c = text[i];
    if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' &&
        c != '.') {
      return false;
    }
  }
  return true;
}

// The scheme |address| starts with, in lower case, when the engine shows
// no page of it; empty when the address names a file or its scheme is one
// the engine shows.
std::string UnopenedScheme(const std::string& address) {
  if (!HasScheme(address))
    return std::string();
  std::string scheme = address.substr(0, address.find(':'));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  if (std::find(std::begin(kShownSchemes), std::end(kShownSchemes), scheme) !=
      std::end(kShownSchemes)) {
    return std::string();
  }
  return scheme;
}

}  // namespace

QUrl ToEngineUrl(const std::string& address, const QString& working_folder) {
  if (address.empty())
    return QUrl();
  const QString text = QString::fromStdString(address);
  if (HasScheme(address))
    return QUrl(text);
  // A path is never guessed into a web address: a missing file gets the
  // error page under its own file: URL.
  const QString path =
      QDir::cleanPath(QDir(working_folder).absoluteFilePath(text));
  const QString start_page = QDir(path).filePath(QStringLiteral("index.html"));
  if (QFileInfo(path).isDir() && QFileInfo(start_page).isFile())
    return QUrl::fromLocalFile(start_page);
  return QUrl::fromLocalFile(path);
}

QUrl ToEngineUrl(const std::string& address) {
  return ToEngineUrl(address, QDir::currentPath());
}

std::string UnopenedAddressNote(const std::string& address) {
  const std::string scheme = UnopenedScheme(address);
  if (scheme.empty())
    return std::string();
  return "ravelune: not opened: " + address + "; the shell opens no " + scheme +
         ": addresses, and a file of that name is --url=./" + address + "\n";
}

}  // namespace backend_qt
