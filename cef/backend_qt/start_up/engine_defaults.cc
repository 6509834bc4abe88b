#include "cef/backend_qt/start_up/engine_defaults.h"

#include <QRegularExpression>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace backend_qt {

void ApplyChromiumDefaults(QWebEngineProfile* profile) {
  // Chromium's user agent names no toolkit.
  static const QRegularExpression kToolkitToken(
      QStringLiteral("QtWebEngine/\\S+\\s*"));
  profile->setHttpUserAgent(profile->httpUserAgent().remove(kToolkitToken));
}

void ApplyChromiumDefaults(QWebEngineSettings* settings, bool popup_blocking) {
  using S = QWebEngineSettings;
  // A page opens a window (window.open, a link or form with a target) only
  // on the user's activation, and opening one uses the activation up, so
  // one click opens one window; without one the page gets null. Qt lets
  // pages open windows at will.
  settings->setAttribute(S::JavascriptCanOpenWindows, !popup_blocking);
  // Links with schemes the engine does not handle start no outside program.
  settings->setUnknownUrlSchemePolicy(S::DisallowUnknownUrlSchemes);
  // element.requestFullscreen() is there; the window follows it.
  settings->setAttribute(S::FullScreenSupportEnabled, true);
  // PDF documents show in the built-in viewer instead of going nowhere.
  settings->setAttribute(S::PluginsEnabled, true);
  // Local pages reach servers as Chromium's do: what they embed loads, and
  // what they read is under CORS (the engine's switch grants no more:
  // tests/e2e/test_local_page_web.py). Local files stay behind the
  // LocalFileGuard.
  settings->setAttribute(S::LocalContentCanAccessRemoteUrls, true);
  // <a ping> sends its pings.
  settings->setAttribute(S::HyperlinkAuditingEnabled, true);
  // Animated scrolling, as Chromium on Linux.
  settings->setAttribute(S::ScrollAnimatorEnabled, true);
  // Host names in a page are resolved ahead of use.
  settings->setAttribute(S::DnsPrefetchEnabled, true);
  // Printing leaves out backgrounds unless the page asks for them.
  settings->setAttribute(S::PrintElementBackgrounds, false);
  // The generic families by the names Chromium's settings give them on
  // Linux, which fontconfig resolves as it does for Chromium (Arial to
  // Liberation Sans, say); Qt names the families its own fonts resolve to.
  settings->setFontFamily(S::StandardFont, QStringLiteral("Times New Roman"));
  settings->setFontFamily(S::SerifFont, QStringLiteral("Times New Roman"));
  settings->setFontFamily(S::SansSerifFont, QStringLiteral("Arial"));
  settings->setFontFamily(S::FixedFont, QStringLiteral("Monospace"));
  settings->setFontFamily(S::CursiveFont, QStringLiteral("Comic Sans MS"));
  settings->setFontFamily(S::FantasyFont, QStringLiteral("Impact"));
}

}  // namespace backend_qt
