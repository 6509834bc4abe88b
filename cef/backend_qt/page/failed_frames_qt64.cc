#include "cef/backend_qt/page/failed_frames.h"

#include <QRandomGenerator>
#include <QWebEnginePage>

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "cef/backend_qt/base/own_world.h"
#include "cef/backend_qt/base/page_program.h"
#include "cef/backend_qt/page/frame_reports.h"
#include "cef/backend_qt/page/sub_frame_reports.h"
#include "page_programs.h"

// Needed on Qt WebEngine before 6.8 (Chromium 122), whose browser process
// has no way into a sub-frame: failed frames report themselves from the
// runtime's own world (frame_reports_qt64.js). This file and its choice in
// CMakeLists.txt can go once no supported Qt is older than 6.8.

namespace backend_qt {

namespace {

// 128 bits from the system's source, as hex.
QString NewSecret() {
  std::array<quint32, 4> words;
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  QString secret;
  for (quint32 word : words)
    secret += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
  return secret;
}

// The frame reports program's arguments for |role|.
QJsonObject ReportsArguments(const char* role, const QString& secret) {
  QJsonObject arguments = FailedFrameArguments();
  arguments.insert(QStringLiteral("role"), QLatin1String(role));
  arguments.insert(QStringLiteral("secret"), secret);
  return arguments;
}

}  // namespace

struct FailedFrames::State {
  QWebEnginePage* const page;
  const FailedFrameFound found;
  const QString secret = NewSecret();
  FrameReports reports{secret};
  // Each frame as the top document names it.
  FrameNumbers<QString> numbers;
  // The last failed document of each frame reported.
  std::map<int64_t, ReportedFailure> failures;
};

FailedFrames::FailedFrames(QWebEnginePage* page,
                           QObject* /*context*/,
                           FailedFrameFound found)
    : state_(new State{page, std::move(found)}) {
  InsertInOwnWorld(
      page, QStringLiteral("ravelune-top-frame"),
      QWebEngineScript::DocumentCreation, false,
      ProgramCall(kFrameReportsQt64, ReportsArguments("top", state_->secret)));
  InsertInOwnWorld(
      page, QStringLiteral("ravelune-frame-failures"),
      QWebEngineScript::DocumentReady, true,
      ProgramCall(kFrameReportsQt64, ReportsArguments("frame", state_->secret),
                  {{"showDocument", kShowFrameDocument}}));
}

FailedFrames::~FailedFrames() = default;

bool FailedFrames::TakeCheckRequest(const QString& message) {
  std::optional<ReportedFailure> failure;
  if (!state_->reports.Take(message, &failure))
    return false;
  if (!failure)
    return true;
  const int64_t frame_id = state_->numbers.NumberOf(failure->frame);
  const QString url = failure->url;
  const QString error_name = failure->error_name;
  state_->failures[frame_id] = std::move(*failure);
  state_->found(frame_id, url, error_name);
  return true;
}

void FailedFrames::Write(int64_t frame_id, const QString& html) {
  const auto failure = state_->failures.find(frame_id);
  if (failure == state_->failures.end())
    return;
  // The top frame hands the page on to the frame, where
  // show_frame_document.js writes it.
  RunInOwnWorld(
      state_->page,
      ProgramCall(kFrameReportsQt64,
                  QJsonObject{{QStringLiteral("role"), QStringLiteral("show")},
                              {QStringLiteral("token"), failure->second.token},
                              {QStringLiteral("key"), failure->second.key},
                              {QStringLiteral("html"), html}}));
}

}  // namespace backend_qt
