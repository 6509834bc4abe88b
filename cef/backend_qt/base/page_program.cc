/*
 * Builds the text of a script that calls a function expression at once: arguments {"a":1} and no
 * named programs give the program in parentheses, then ({"a":1});.
 */
#include "cef/backend_qt/base/page_program.h"

#include <QJsonDocument>

namespace backend_qt {

QString ProgramCall(const char* program,
                    const QJsonObject& arguments,
                    std::initializer_list<NamedProgram> programs) {
  QString argument = QString::fromUtf8(
      QJsonDocument(arguments).toJson(QJsonDocument::Compact));
  if (programs.size() != 0) {
    QString members;
    for (const NamedProgram& named : programs) {
      members += QLatin1String(named.first) + QLatin1String(": (") +
                 QString::fromUtf8(named.second) + QLatin1String("),\n");
    }
    // JSON cannot hold functions, so their sources go into a second object literal; on a shared
    // name the function replaces the argument.
    argument = QLatin1String("Object.assign(") + argument +
               QLatin1String(", {\n") + members + QLatin1String("})");
  }
  // A line break after the program ends any comment it ends with.
  return QLatin1Char('(') + QString::fromUtf8(program) + QLatin1String("\n)(") +
         argument + QLatin1String(");");
}

}  // namespace backend_qt
