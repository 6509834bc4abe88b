#ifndef CEF_CORE_ERROR_NAMES_H_
#define CEF_CORE_ERROR_NAMES_H_

#include <string>

#include "cef_base.h"

namespace cef_core {

// The engine's short name for a network error code, as OnLoadError gets it
// ("ERR_FILE_NOT_FOUND"); "ERR_<unknown>" for a code not in the table.
std::string ErrorShortName(int code);

// The code the engine gives the error it names |name| ("ERR_FILE_NOT_FOUND"
// is -6); ERR_FAILED for a name not in the table.
cef_errorcode_t ErrorCodeForName(const std::string& name);

}  // namespace cef_core

#endif  // CEF_CORE_ERROR_NAMES_H_
