#ifndef CEF_BACKEND_QT_BASE_SCRIPT_LITERAL_H_
#define CEF_BACKEND_QT_BASE_SCRIPT_LITERAL_H_

#include <QString>

namespace backend_qt {

// |text| as a double-quoted JavaScript string literal that evaluates to
// exactly |text|. Everything outside printable ASCII, and every quote,
// backslash or "<", is written as an escape, so no text can end the
// literal or the script around it.
QString ScriptLiteral(const QString& text);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BASE_SCRIPT_LITERAL_H_
