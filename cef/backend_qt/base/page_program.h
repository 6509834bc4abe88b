#ifndef CEF_BACKEND_QT_BASE_PAGE_PROGRAM_H_
#define CEF_BACKEND_QT_BASE_PAGE_PROGRAM_H_

#include <QJsonObject>
#include <QString>

#include <initializer_list>
#include <utility>

namespace backend_qt {

// A page program is a JavaScript function expression of one argument
// object, kept as a source file of its own (page/scripts/*.js) and built
// into the program as text.

// A program's source paired with the name it joins the arguments under.
using NamedProgram = std::pair<const char*, const char*>;

// The script that calls |program| with |arguments|, written as JSON, so no
// value can end the script around it; each of |programs| joins the
// argument object as a function under its name.
QString ProgramCall(const char* program,
                    const QJsonObject& arguments,
                    std::initializer_list<NamedProgram> programs = {});

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BASE_PAGE_PROGRAM_H_
