#ifndef CEF_BACKEND_QT_START_UP_ENGINE_ARGUMENTS_H_
#define CEF_BACKEND_QT_START_UP_ENGINE_ARGUMENTS_H_

#include <string>
#include <vector>

#include "include/internal/cef_types.h"

namespace backend_qt {

// The arguments the Qt application is made with: |program|, then the
// engine's switches for |settings|. |user_switches| are the command line's
// switches as given ("--name" or "--name=value"); they are left out when
// the settings say the command line has no say.
std::vector<std::string> EngineArguments(
    const std::string& program,
    const CefSettings& settings,
    const std::vector<std::string>& user_switches);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_START_UP_ENGINE_ARGUMENTS_H_
