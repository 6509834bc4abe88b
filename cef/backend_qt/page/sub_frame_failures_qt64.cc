#include "page/sub_frame_failures.h"

#include <QWebEnginePage>

namespace backend_qt {

// Qt WebEngine 6.4 has no way into a sub-frame from the browser process
// and no channel from one that a page could not forge (its web channel
// reaches the main frame only), so a failed sub-frame keeps the engine's
// empty document. Needed on Qt WebEngine before 6.8 (Chromium 122); this
// file and its choice in CMakeLists.txt can go once no supported Qt is
// older than 6.8.
struct SubFrameFailures::State {};

SubFrameFailures::SubFrameFailures(QWebEnginePage* page,
                                   cef_core::BrowserEvents&)
    : QObject(page) {}

SubFrameFailures::~SubFrameFailures() = default;

bool SubFrameFailures::WantsEngineErrorPages() {
  return false;
}

bool SubFrameFailures::TakeCheckRequest(const QString&) {
  return false;
}

void SubFrameFailures::ShowDocument(int64_t, const QString&) {}

}  // namespace backend_qt
