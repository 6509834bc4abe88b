#ifndef CEF_CORE_ERROR_NAMES_H_
#define CEF_CORE_ERROR_NAMES_H_

#include <string>

#include "include/cef_base.h"

namespace cef_core {

// The engine's short name for a network error, as OnLoadError gets it
// ("ERR_FILE_NOT_FOUND"): |engine_text| without its "net::" where the
// engine named the error, else the list's name for |code|; "ERR_<unknown>"
// for a code not in the list.
std::string ErrorShortName(int code,
                           const std::string& engine_text = std::string());

// The code the engine gives the error it names |name| ("ERR_FILE_NOT_FOUND"
// is -6); ERR_FAILED for a name not in the list.
cef_errorcode_t ErrorCodeForName(const std::string& name);

}  // namespace cef_core

#endif  // CEF_CORE_ERROR_NAMES_H_
