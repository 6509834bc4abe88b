#ifndef CEF_RUNTIME_WIN_ERROR_NAMES_H_
#define CEF_RUNTIME_WIN_ERROR_NAMES_H_

#include <string>

namespace cef_runtime_win {

// The engine's short name for a network error code, as OnLoadError gets it
// ("ERR_FILE_NOT_FOUND"). Codes that the engine API here does not declare
// get the engine's name for a code it does not know.
std::string ErrorShortName(int code);

}  // namespace cef_runtime_win

#endif  // CEF_RUNTIME_WIN_ERROR_NAMES_H_
