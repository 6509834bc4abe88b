#ifndef CEF_BACKEND_QT_START_UP_ENGINE_DEFAULTS_H_
#define CEF_BACKEND_QT_START_UP_ENGINE_DEFAULTS_H_

class QWebEngineProfile;
class QWebEngineSettings;

namespace backend_qt {

// Chromium's values wherever Qt WebEngine's own defaults differ and Qt lets
// them be set, so that pages see what they would see in Chromium.
void ApplyChromiumDefaults(QWebEngineProfile* profile);
// |popup_blocking| is false where the user turned Chromium's pop-up blocker
// off (--disable-popup-blocking).
void ApplyChromiumDefaults(QWebEngineSettings* settings, bool popup_blocking);

// Engine switches for what pages see as in Chromium. From Chromium 134 on
// (Qt 6.10) the engine can hand a page's beacons and keep-alive fetches to
// the browser process; sent by the page's own process, as on the older
// engines, they travel the same way on every engine, which the end of the
// run relies on (see LastRequests). Needed on Qt WebEngine 6.10 and later
// (6.4 and 6.8 never hand them over); can go once LastRequests follows the
// requests that the browser process sends for pages that have closed.
inline constexpr const char* kChromiumDefaultSwitches[] = {
    "--disable-features=FetchKeepAliveInBrowserMigration"};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_START_UP_ENGINE_DEFAULTS_H_
