#include "cef/backend_qt/page/failed_frames.h"

#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QVariant>
#include <QWebEngineFrame>
#include <QWebEnginePage>

#include <utility>

#include "cef/backend_qt/base/own_world.h"
#include "cef/backend_qt/base/page_program.h"
#include "cef/backend_qt/page/sub_frame_reports.h"
#include "page_programs.h"

// Needed from Qt WebEngine 6.8 (Chromium 122) on, whose frames the browser
// process can reach but whose loads of sub-frames it reports to no one; can
// go once the engine reports a sub-frame's failed load itself.

namespace backend_qt {

struct FailedFrames::State {
  // Reads each sub-frame below |parent| in the runtime's world and reports
  // those that failed.
  void CheckFrames(const QWebEngineFrame& parent);
  void Report(const QWebEngineFrame& frame, const QString& error_name);

  QWebEnginePage* const page;
  const QPointer<QObject> context;
  const FailedFrameFound found;
  // What the runtime's frame script writes to ask for a check; pages
  // cannot read the script, so they do not know it.
  const QString check_request =
      QStringLiteral("ravelune-frame-check-") +
      QUuid::createUuid().toString(QUuid::WithoutBraces);
  bool check_pending = false;
  FrameNumbers<QWebEngineFrame> numbers;
};

void FailedFrames::State::CheckFrames(const QWebEngineFrame& parent) {
  const QString inspect =
      ProgramCall(kFailedFrameErrorQt68, FailedFrameArguments());
  for (QWebEngineFrame frame : parent.children()) {
    CheckFrames(frame);
    QPointer<QObject> owner = context;
    RunInOwnWorld(frame, inspect,
                  [this, owner, frame](const QVariant& error_name) {
                    if (owner && !error_name.isNull())
                      Report(frame, error_name.toString());
                  });
  }
}

void FailedFrames::State::Report(const QWebEngineFrame& frame,
                                 const QString& error_name) {
  numbers.Forget([](const QWebEngineFrame& known) { return !known.isValid(); });
  // The engine keeps the failed address as the frame's.
  found(numbers.NumberOf(frame), frame.url().toString(QUrl::FullyEncoded),
        error_name);
}

FailedFrames::FailedFrames(QWebEnginePage* page,
                           QObject* context,
                           FailedFrameFound found)
    : state_(new State{page, context, std::move(found)}) {
  QJsonObject arguments = FailedFrameArguments();
  arguments.insert(QStringLiteral("checkRequest"), state_->check_request);
  InsertInOwnWorld(page, QStringLiteral("ravelune-frame-failures"),
                   QWebEngineScript::DocumentReady, true,
                   ProgramCall(kFrameCheckQt68, arguments));
}

FailedFrames::~FailedFrames() = default;

bool FailedFrames::TakeCheckRequest(const QString& message) {
  if (message != state_->check_request)
    return false;
  // Many frames failing at once make one check.
  if (!state_->check_pending) {
    state_->check_pending = true;
    State* state = state_.get();
    QTimer::singleShot(0, state_->context, [state] {
      state->check_pending = false;
      state->CheckFrames(state->page->mainFrame());
    });
  }
  return true;
}

void FailedFrames::Write(int64_t frame_id, const QString& html) {
  const QWebEngineFrame* known = state_->numbers.FrameNumbered(frame_id);
  if (!known || !known->isValid())
    return;
  QWebEngineFrame frame = *known;
  QJsonObject arguments = FailedFrameArguments();
  arguments.insert(QStringLiteral("html"), html);
  RunInOwnWorld(frame, ProgramCall(kShowFrameDocument, arguments));
}

}  // namespace backend_qt
