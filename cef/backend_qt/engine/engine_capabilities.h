#ifndef CEF_BACKEND_QT_ENGINE_ENGINE_CAPABILITIES_H_
#define CEF_BACKEND_QT_ENGINE_ENGINE_CAPABILITIES_H_

#include <string>

namespace backend_qt {

// What the running engine does where engine versions differ and the
// backend works around it at run time. Read from the running engine, not
// from the headers the backend was built against: Debian 13's backported
// Qt WebEngine 6.10 ships headers that say 6.8. Differences in the API
// itself are engine_api.h's.
//
// Each capability says the engines it holds for, what it selects, and
// when it can go. Measured on Qt WebEngine 6.4.2 (Chromium 102), 6.8.2
// (122) and 6.10.2 (134).
struct EngineCapabilities {
  // Qt WebEngine 6.10 on. A download's request may stay pending past
  // QWebEngineProfile::downloadRequested until the user has chosen the
  // file, and is then written into a part file beside it
  // (profile/download_files); 6.4 and 6.8 cancel and delete a request
  // left pending when the slot returns, so it is accepted at once into a
  // private folder and moved once chosen. The private folder goes, and
  // this with it, once no engine before 6.10 is supported.
  bool download_answer_can_wait = false;

  // Chromium 102 (Qt WebEngine 6.4) and before. A closing page's renderer
  // stays alive until its keep-alive requests are answered, so the end of
  // the renderers says all of them went (profile/last_requests: one quiet
  // look). From Chromium 122 on the renderer hands them over and ends at
  // once, and they reach a connection later: the connections must be seen
  // quiet many times in a row. Goes once 6.4 is no longer supported.
  bool renderer_holds_keep_alive_requests = false;
};

// The capabilities of the engine whose version is |engine_version| (as
// qWebEngineVersion() names it, "6.10.2") with a Chromium of
// |chromium_version| ("134.0.6998.208"). A version that cannot be read
// counts as the oldest.
EngineCapabilities CapabilitiesOf(const std::string& engine_version,
                                  const std::string& chromium_version);

// The running engine's capabilities, read once.
const EngineCapabilities& RunningEngine();

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_ENGINE_ENGINE_CAPABILITIES_H_
