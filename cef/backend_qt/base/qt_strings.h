#ifndef CEF_BACKEND_QT_BASE_QT_STRINGS_H_
#define CEF_BACKEND_QT_BASE_QT_STRINGS_H_

#include <QString>
#include <QUrl>

#include <string>

#include "include/internal/cef_string.h"

namespace backend_qt {

// Both sides are UTF-16: the code units pass unchanged.
inline CefString ToCef(const QString& text) {
  return CefString(
      std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                     static_cast<size_t>(text.size())));
}

// Addresses as the engine spells them, every reserved byte escaped.
inline CefString ToCef(const QUrl& url) {
  return ToCef(url.toString(QUrl::FullyEncoded));
}

inline QString ToQt(const CefString& text) {
  return QString::fromUtf16(text.c_str(),
                            static_cast<qsizetype>(text.length()));
}

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BASE_QT_STRINGS_H_
