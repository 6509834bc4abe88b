#include "cef/backend_qt/page/sub_frame_failures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QUuid>
#include <QVariant>
#include <QWebEngineFrame>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <algorithm>
#include <utility>
#include <vector>

#include "cef/backend_qt/base/qt_strings.h"
#include "cef/core/error_names.h"

// Needed from Qt WebEngine 6.8 (Chromium 122) on, whose frames the browser
// process can reach but whose loads of sub-frames it reports to no one; can
// go once the engine reports a sub-frame's failed load itself.

namespace backend_qt {

namespace {

// The runtime's own script world: pages can neither see nor reach it, nor
// give a frame the engine's error document.
constexpr quint32 kWorld = QWebEngineScript::ApplicationWorld;

// Set in a failed frame's document once it has been reported. Only the
// runtime's world sees it; a document the frame moves on to starts
// without it.
constexpr char kReportedMark[] = "__raveluneFrameReported";

// Runs as each document of every frame starts: the engine's error
// document, shown only so that a failed frame can be told from an empty
// one, is never seen. The client's page takes its place, or the frame
// stays blank as the engine would leave it without error documents.
constexpr char kHideScript[] =
    "if (location.href === 'chrome-error://chromewebdata/') {"
    " const sheet = new CSSStyleSheet();"
    " sheet.replaceSync('html { visibility: hidden !important; }');"
    " document.adoptedStyleSheets = [sheet]; }";

// Runs in each new document of every sub-frame: a failed frame not yet
// reported asks for a check. The message only asks; the check reads each
// frame through the engine, so a page that wrote the same message would
// gain nothing.
constexpr char kWatchScript[] =
    "if (window !== top && location.href === 'chrome-error://chromewebdata/'"
    " && !window.%1) console.log('%2');";

// Answers a failed frame's error name the first time it runs in the
// frame's error document once that is parsed, and null anywhere else; a
// document still being parsed asks for its own check when it is ready. The
// engine's error document names the error as "ERR_..." but gives no
// number.
constexpr char kInspectScript[] = R"((() => {
  if (location.href !== 'chrome-error://chromewebdata/' || window.%1 ||
      document.readyState === 'loading' || !document.documentElement)
    return null;
  window.%1 = true;
  const shown = document.querySelector('.error-code');
  const found = /ERR_[A-Z0-9_]+/.exec(
      (shown ? shown.textContent : '') + ' ' +
      document.documentElement.innerHTML);
  return found ? found[0] : 'ERR_FAILED';
})())";

// Replaces a reported frame's document, provided the frame still shows the
// error document it was reported with.
constexpr char kShowScript[] = R"((() => {
  if (location.href !== 'chrome-error://chromewebdata/' || window.%1 !== true)
    return;
  window.%1 = 'shown';
  document.open();
  document.write(%2[0]);
  document.close();
  document.adoptedStyleSheets = [];
})())";

// Numbers sub-frames above every browser's id, across all pages.
int64_t NextFrameId() {
  static int64_t next = int64_t{1} << 32;
  return next++;
}

}  // namespace

struct SubFrameFailures::State {
  // Reads each sub-frame below |parent| in the runtime's world and reports
  // those that failed.
  void CheckFrames(QPointer<SubFrameFailures> owner,
                   const QWebEngineFrame& parent);
  void Report(const QWebEngineFrame& frame, const QString& error_name);

  QWebEnginePage* page;
  cef_core::BrowserEvents& events;
  // What the runtime's frame script writes to ask for a check; pages
  // cannot read the script, so they do not know it.
  QString check_request;
  bool check_pending = false;
  // Every sub-frame reported so far, with the number it is known by.
  std::vector<std::pair<QWebEngineFrame, int64_t>> frames;
};

void SubFrameFailures::State::CheckFrames(QPointer<SubFrameFailures> owner,
                                          const QWebEngineFrame& parent) {
  const QString inspect =
      QString::fromLatin1(kInspectScript).arg(QLatin1String(kReportedMark));
  for (QWebEngineFrame frame : parent.children()) {
    CheckFrames(owner, frame);
    frame.runJavaScript(inspect, kWorld,
                        [owner, frame](const QVariant& error_name) {
                          if (owner && !error_name.isNull())
                            owner->state_->Report(frame, error_name.toString());
                        });
  }
}

void SubFrameFailures::State::Report(const QWebEngineFrame& frame,
                                     const QString& error_name) {
  frames.erase(
      std::remove_if(frames.begin(), frames.end(),
                     [](const auto& known) { return !known.first.isValid(); }),
      frames.end());
  auto known =
      std::find_if(frames.begin(), frames.end(),
                   [&frame](const auto& k) { return k.first == frame; });
  if (known == frames.end())
    known = frames.insert(frames.end(), {frame, NextFrameId()});

  cef_core::FrameInfo failed_frame;
  failed_frame.is_main = false;
  failed_frame.id = known->second;
  // The engine keeps the failed address as the frame's.
  failed_frame.url = ToCef(frame.url());
  const std::string name = error_name.toStdString();
  events.LoadFailed(cef_core::LoadFailure(
      cef_core::ErrorCodeForName(name), failed_frame.url, failed_frame, name));
}

SubFrameFailures::SubFrameFailures(QWebEnginePage* page,
                                   cef_core::BrowserEvents& events)
    : QObject(page),
      state_(
          new State{page, events,
                    QStringLiteral("ravelune-frame-check-") +
                        QUuid::createUuid().toString(QUuid::WithoutBraces)}) {
  QWebEngineScript hide;
  hide.setName(QStringLiteral("ravelune-engine-error-pages"));
  hide.setWorldId(kWorld);
  hide.setInjectionPoint(QWebEngineScript::DocumentCreation);
  hide.setRunsOnSubFrames(true);
  hide.setSourceCode(QString::fromLatin1(kHideScript));
  page->scripts().insert(hide);

  QWebEngineScript watch;
  watch.setName(QStringLiteral("ravelune-frame-failures"));
  watch.setWorldId(kWorld);
  watch.setInjectionPoint(QWebEngineScript::DocumentReady);
  watch.setRunsOnSubFrames(true);
  watch.setSourceCode(
      QString::fromLatin1(kWatchScript)
          .arg(QLatin1String(kReportedMark), state_->check_request));
  page->scripts().insert(watch);
}

SubFrameFailures::~SubFrameFailures() = default;

bool SubFrameFailures::WantsEngineErrorPages() {
  return true;
}

bool SubFrameFailures::TakeCheckRequest(const QString& message) {
  if (message != state_->check_request)
    return false;
  // Many frames failing at once make one check.
  if (!state_->check_pending) {
    state_->check_pending = true;
    QTimer::singleShot(0, this, [this] {
      state_->check_pending = false;
      state_->CheckFrames(this, state_->page->mainFrame());
    });
  }
  return true;
}

void SubFrameFailures::ShowDocument(int64_t frame_id, const QString& html) {
  for (auto& [frame, id] : state_->frames) {
    if (id != frame_id || !frame.isValid())
      continue;
    const QString literal = QString::fromUtf8(
        QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact));
    frame.runJavaScript(QString::fromLatin1(kShowScript)
                            .arg(QLatin1String(kReportedMark), literal),
                        kWorld);
    return;
  }
}

}  // namespace backend_qt
