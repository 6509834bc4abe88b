#include "cef/backend_qt/page/sub_frame_failures.h"

#include <QRandomGenerator>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "cef/backend_qt/base/qt_strings.h"
#include "cef/backend_qt/base/script_literal.h"
#include "cef/backend_qt/page/frame_reports.h"
#include "cef/core/error_names.h"

// Needed on Qt WebEngine before 6.8 (Chromium 122), whose browser process
// has no way into a sub-frame: the runtime's own script world finds failed
// frames and writes into them. This file and its choice in CMakeLists.txt
// can go once no supported Qt is older than 6.8.

namespace backend_qt {

namespace {

// The runtime's own script world: pages can neither see nor reach it, nor
// read its scripts, nor give a frame the engine's error document.
constexpr quint32 kWorld = QWebEngineScript::ApplicationWorld;

// Set in a failed frame's document once it has been reported, then to
// 'shown' once its page is written there; writing a document runs the
// frame scripts again. Only the runtime's world sees it.
constexpr char kFailedMark[] = "__raveluneFrameFailed";

// Runs as each document of every frame starts: the engine's error
// document, shown only so that a failed frame can be told from an empty
// one, is never seen. The client's page takes its place, or the frame
// stays blank as the engine would leave it without error documents.
constexpr char kHideScript[] =
    "if (location.href === 'chrome-error://chromewebdata/' && !window.%1) {"
    " const sheet = new CSSStyleSheet();"
    " sheet.replaceSync('html { visibility: hidden !important; }');"
    " document.adoptedStyleSheets = [sheet]; }";

// Runs as each document of the main frame starts. Keeps, for each token a
// failed frame posts, the frame that posted it first and reports which
// frame that is (each frame keeps its number for as long as this document
// lasts); a page sees the tokens but can post one first only by guessing
// it. %1 is the secret.
constexpr char kTopScript[] = R"((() => {
  const random = () => Array.from(crypto.getRandomValues(new Uint32Array(4)),
      n => n.toString(16).padStart(8, '0')).join('');
  const documentName = random();
  const sources = new Map();
  const frames = [];
  window.addEventListener('message', event => {
    const token = event.data && event.data.raveluneFailedFrame;
    if (typeof token !== 'string' || !event.source || sources.has(token))
      return;
    sources.set(token, event.source);
    let number = frames.indexOf(event.source);
    if (number < 0)
      number = frames.push(event.source) - 1;
    console.log('%1 ' +
        JSON.stringify({token, frame: documentName + ':' + number}));
  }, true);
  window.__raveluneShowFrame = (token, key, html) => {
    const source = sources.get(token);
    if (source)
      source.postMessage({raveluneShow: token, key, html}, '*');
  };
})())";

// Runs in each document of every sub-frame once it is parsed: a failed
// frame not yet reported posts a token to the top frame, reports what
// failed with a key only the runtime learns, and waits for its page. The
// engine's error document carries the error's name and the address
// (written for people; parsed again, it is the address as the engine
// spells it) in its data. %1 is the mark, %2 the secret.
constexpr char kFailedFrameScript[] = R"((() => {
  if (window === top || location.href !== 'chrome-error://chromewebdata/' ||
      window.%1)
    return;
  window.%1 = true;
  const found = Array.from(document.scripts, script =>
      /const pageData = (\{.*\});loadTimeData\.data = pageData;/s.exec(
          script.textContent)).find(Boolean);
  if (!found)
    return;
  const data = JSON.parse(found[1]);
  const random = () => Array.from(crypto.getRandomValues(new Uint32Array(4)),
      n => n.toString(16).padStart(8, '0')).join('');
  const token = random();
  const key = random();
  window.addEventListener('message', event => {
    const shown = event.data;
    if (!shown || shown.raveluneShow !== token || shown.key !== key ||
        window.%1 !== true || typeof shown.html !== 'string')
      return;
    window.%1 = 'shown';
    document.open();
    document.write(shown.html);
    document.close();
    document.adoptedStyleSheets = [];
  }, true);
  top.postMessage({raveluneFailedFrame: token}, '*');
  console.log('%2 ' + JSON.stringify({token, key, error: data.errorCode,
      url: new URL(data.summary.failedUrl).href}));
})())";

// 128 bits from the system's source, as hex.
QString NewSecret() {
  std::array<quint32, 4> words;
  QRandomGenerator::system()->fillRange(words.data(), words.size());
  QString secret;
  for (quint32 word : words)
    secret += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
  return secret;
}

// Numbers sub-frames above every browser's id, across all pages.
int64_t NextFrameId() {
  static int64_t next = int64_t{1} << 32;
  return next++;
}

void InsertScript(QWebEnginePage* page,
                  const QString& name,
                  QWebEngineScript::InjectionPoint point,
                  bool sub_frames,
                  const QString& source) {
  QWebEngineScript script;
  script.setName(name);
  script.setWorldId(kWorld);
  script.setInjectionPoint(point);
  script.setRunsOnSubFrames(sub_frames);
  script.setSourceCode(source);
  page->scripts().insert(script);
}

}  // namespace

struct SubFrameFailures::State {
  State(QWebEnginePage* page, cef_core::BrowserEvents& events);

  QWebEnginePage* const page;
  cef_core::BrowserEvents& events;
  const QString secret = NewSecret();
  FrameReports reports{secret};
  // The number of each frame reported, by the top document's name for it.
  std::map<QString, int64_t> frame_ids;
  // The last failed document of each frame reported.
  std::map<int64_t, ReportedFailure> failures;
};

SubFrameFailures::State::State(QWebEnginePage* page,
                               cef_core::BrowserEvents& events)
    : page(page), events(events) {
  const QLatin1String mark(kFailedMark);
  InsertScript(page, QStringLiteral("ravelune-engine-error-pages"),
               QWebEngineScript::DocumentCreation, true,
               QString::fromLatin1(kHideScript).arg(mark));
  InsertScript(page, QStringLiteral("ravelune-top-frame"),
               QWebEngineScript::DocumentCreation, false,
               QString::fromLatin1(kTopScript).arg(secret));
  InsertScript(page, QStringLiteral("ravelune-frame-failures"),
               QWebEngineScript::DocumentReady, true,
               QString::fromLatin1(kFailedFrameScript).arg(mark, secret));
}

SubFrameFailures::SubFrameFailures(QWebEnginePage* page,
                                   cef_core::BrowserEvents& events)
    : QObject(page), state_(new State(page, events)) {}

SubFrameFailures::~SubFrameFailures() = default;

bool SubFrameFailures::WantsEngineErrorPages() {
  return true;
}

bool SubFrameFailures::TakeCheckRequest(const QString& message) {
  std::optional<ReportedFailure> failure;
  if (!state_->reports.Take(message, &failure))
    return false;
  if (!failure)
    return true;

  auto known = state_->frame_ids.find(failure->frame);
  if (known == state_->frame_ids.end())
    known = state_->frame_ids.emplace(failure->frame, NextFrameId()).first;
  cef_core::FrameInfo failed_frame;
  failed_frame.is_main = false;
  failed_frame.id = known->second;
  failed_frame.url = ToCef(failure->url);
  const std::string name = failure->error_name.toStdString();
  state_->failures[failed_frame.id] = std::move(*failure);
  state_->events.LoadFailed(cef_core::LoadFailure(
      cef_core::ErrorCodeForName(name), failed_frame.url, failed_frame, name));
  return true;
}

void SubFrameFailures::ShowDocument(int64_t frame_id, const QString& html) {
  const auto failure = state_->failures.find(frame_id);
  if (failure == state_->failures.end())
    return;
  state_->page->runJavaScript(
      QStringLiteral("window.__raveluneShowFrame && "
                     "window.__raveluneShowFrame(%1, %2, %3)")
          .arg(ScriptLiteral(failure->second.token),
               ScriptLiteral(failure->second.key), ScriptLiteral(html)),
      kWorld);
}

}  // namespace backend_qt
