#include "cef/backend_qt/profile/download_name.h"

#include <QChar>
#include <QVector>

#include <algorithm>

namespace backend_qt {

namespace {

constexpr char32_t kReplacement = U'_';
// A file name's limit on Linux file systems, in bytes.
constexpr int kMaxNameBytes = 255;
// What is left of the name before its extension at the least when it is
// cut, as Chromium keeps.
constexpr int kMinStemBytes = 5;

bool IsNonCharacter(char32_t c) {
  return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Refused anywhere in a name: what names a path or a device on some
// system, what shells and dialogs read as patterns, and every control,
// format (bidirectional overrides among them) and non-character.
bool RefusedAnywhere(char32_t c) {
  switch (c) {
    case U'"':
    case U'*':
    case U'/':
    case U':':
    case U'<':
    case U'>':
    case U'?':
    case U'\\':
    case U'|':
      return true;
    default:
      break;
  }
  if (IsNonCharacter(c))
    return true;
  const QChar::Category category = QChar::category(c);
  return category == QChar::Other_Control || category == QChar::Other_Format;
}

// Refused as a name's first or last character: a hidden or home-relative
// name, or one that looks like another.
bool RefusedAtEnds(char32_t c) {
  return c == U'.' || c == U'~' || QChar::isSpace(c);
}

QString TrimDots(const QString& name) {
  int begin = 0;
  int end = name.size();
  while (begin < end && name[begin] == u'.')
    ++begin;
  while (end > begin && name[end - 1] == u'.')
    --end;
  return name.mid(begin, end - begin);
}

QString ReplaceRefused(const QString& name) {
  const QVector<uint> points = name.toUcs4();
  QVector<uint> kept;
  kept.reserve(points.size());
  for (int i = 0; i < points.size(); ++i) {
    const char32_t c = points[i];
    const bool at_end = i == 0 || i == points.size() - 1;
    kept.push_back(
        RefusedAnywhere(c) || (at_end && RefusedAtEnds(c)) ? kReplacement : c);
  }
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.data()),
                           kept.size());
}

int Utf8Bytes(char32_t c) {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// |text| cut to at most |bytes| bytes of UTF-8, between characters; in one
// pass, since a page's name may be long.
QString CutToBytes(const QString& text, int bytes) {
  int used = 0;
  int end = 0;
  while (end < text.size()) {
    const bool pair = text[end].isHighSurrogate() && end + 1 < text.size() &&
                      text[end + 1].isLowSurrogate();
    const char32_t c = pair ? QChar::surrogateToUcs4(text[end], text[end + 1])
                            : char32_t{text[end].unicode()};
    used += Utf8Bytes(c);
    if (used > bytes)
      break;
    end += pair ? 2 : 1;
  }
  return text.left(end);
}

// Cut to the file system's limit, the extension kept where it leaves room
// for a stem.
QString CutToLimit(const QString& name) {
  if (name.toUtf8().size() <= kMaxNameBytes)
    return name;
  const int dot = name.lastIndexOf(u'.');
  const QString extension = dot > 0 ? name.mid(dot) : QString();
  const int extension_bytes = extension.toUtf8().size();
  if (extension.isEmpty() || extension_bytes > kMaxNameBytes - kMinStemBytes)
    return CutToBytes(name, kMaxNameBytes);
  return CutToBytes(name.left(dot), kMaxNameBytes - extension_bytes) +
         extension;
}

}  // namespace

QString SafeDownloadName(const QString& suggested) {
  const QString trimmed = TrimDots(suggested);
  // A name of separators alone names a folder, not a file.
  const bool separators_only =
      std::all_of(trimmed.begin(), trimmed.end(),
                  [](QChar c) { return c == u'/' || c == u'\\'; });
  if (separators_only)
    return QStringLiteral("download");
  return CutToLimit(ReplaceRefused(trimmed));
}

}  // namespace backend_qt
