#ifndef CEF_BACKEND_QT_START_UP_PROCESS_ENVIRONMENT_H_
#define CEF_BACKEND_QT_START_UP_PROCESS_ENVIRONMENT_H_

namespace backend_qt {

class StartUpDisplay;

// Readies the environment before Qt and the engine start, so that a start
// on a bare machine (no UTF-8 locale, no runtime directory, no session bus:
// containers, servers, X over SSH, CI) prints nothing, leaves no files and
// starts no process that outlives the run. Sub-processes inherit the
// environment. Call it once, before the Qt application is made.
void PrepareProcessEnvironment(const StartUpDisplay& display);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_START_UP_PROCESS_ENVIRONMENT_H_
