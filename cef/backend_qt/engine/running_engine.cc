#include <qtwebenginecoreglobal.h>

#include "cef/backend_qt/engine/engine_capabilities.h"

namespace backend_qt {

// Apart from the capabilities' rule, so that the rule is tested without
// the engine's library.
const EngineCapabilities& RunningEngine() {
  static const EngineCapabilities running =
      CapabilitiesOf(qWebEngineVersion(), qWebEngineChromiumVersion());
  return running;
}

}  // namespace backend_qt
