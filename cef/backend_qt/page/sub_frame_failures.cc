#include "cef/backend_qt/page/sub_frame_failures.h"

#include <QWebEnginePage>

#include "cef/backend_qt/base/engine_url.h"
#include "cef/backend_qt/base/own_world.h"
#include "cef/backend_qt/base/page_program.h"
#include "cef/backend_qt/page/failed_frames.h"
#include "cef/backend_qt/page/sub_frame_reports.h"
#include "page_programs.h"

namespace backend_qt {

namespace {

// Seen only in the runtime's own world; a document the frame moves on to
// starts without it.
constexpr char kFailedMark[] = "__raveluneFrameFailed";

}  // namespace

QJsonObject FailedFrameArguments() {
  return QJsonObject{
      {QStringLiteral("errorAddress"), QLatin1String(kEngineErrorAddress)},
      {QStringLiteral("mark"), QLatin1String(kFailedMark)}};
}

SubFrameFailures::SubFrameFailures(QWebEnginePage* page,
                                   cef_core::BrowserEvents& events)
    : QObject(page) {
  // Before the engine's own frame scripts, so that it runs first.
  InsertInOwnWorld(page, QStringLiteral("ravelune-engine-error-pages"),
                   QWebEngineScript::DocumentCreation, true,
                   ProgramCall(kHideErrorDocument, FailedFrameArguments()));
  frames_ = std::make_unique<FailedFrames>(
      page, this,
      [&events](int64_t frame_id, const QString& url,
                const QString& error_name) {
        events.LoadFailed(SubFrameLoadFailure(frame_id, url, error_name));
      });
}

SubFrameFailures::~SubFrameFailures() = default;

bool SubFrameFailures::TakeCheckRequest(const QString& message) {
  return frames_->TakeCheckRequest(message);
}

void SubFrameFailures::ShowDocument(int64_t frame_id, const QString& html) {
  frames_->Write(frame_id, html);
}

}  // namespace backend_qt
