/*
 * Escapes text one UTF-16 unit at a time, so an emoji becomes two escapes, which JavaScript reads
 * back as the same surrogate pair.
 */
#include "cef/backend_qt/base/script_literal.h"

namespace backend_qt {

QString ScriptLiteral(const QString& text) {
  QString literal = QStringLiteral("\"");
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    const bool plain = unit >= 0x20 && unit < 0x7f && unit != u'"' &&
                       unit != u'\\' && unit != u'<';
    if (plain) {
      literal += c;
    } else {
      literal += QStringLiteral("\\u%1").arg(static_cast<uint>(unit), 4, 16,
                                             QLatin1Char('0'));
    }
  }
  literal += QLatin1Char('"');
  return literal;
}

}  // namespace backend_qt
