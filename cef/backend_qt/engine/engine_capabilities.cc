#include "cef/backend_qt/engine/engine_capabilities.h"

#include <QString>
#include <QVersionNumber>

namespace backend_qt {

namespace {

// The first engine whose download answer can wait.
const QVersionNumber kFirstWaitingDownloadAnswer(6, 10);
// The last Chromium whose closing renderer holds keep-alive requests.
constexpr int kLastChromiumHoldingRequests = 102;

QVersionNumber VersionOf(const std::string& text) {
  return QVersionNumber::fromString(QString::fromStdString(text));
}

}  // namespace

EngineCapabilities CapabilitiesOf(const std::string& engine_version,
                                  const std::string& chromium_version) {
  const QVersionNumber engine = VersionOf(engine_version);
  const QVersionNumber chromium = VersionOf(chromium_version);
  EngineCapabilities capabilities;
  capabilities.download_answer_can_wait = engine >= kFirstWaitingDownloadAnswer;
  capabilities.renderer_holds_keep_alive_requests =
      chromium.majorVersion() <= kLastChromiumHoldingRequests;
  return capabilities;
}

}  // namespace backend_qt
