#ifndef CEF_RUNTIME_START_UP_ENGINE_DEFAULTS_H_
#define CEF_RUNTIME_START_UP_ENGINE_DEFAULTS_H_

class QWebEngineProfile;
class QWebEngineSettings;

namespace cef_runtime {

// Chromium's values wherever Qt WebEngine's own defaults differ and Qt lets
// them be set, so that pages see what they would see in Chromium.
void ApplyChromiumDefaults(QWebEngineProfile* profile);
void ApplyChromiumDefaults(QWebEngineSettings* settings);

// Engine switches for what pages see as in Chromium. From Chromium 134 on
// (Qt 6.10) the engine hands a page's beacons and keep-alive fetches to the
// browser process, where nothing tells when they are done; sent by the
// page's own process, they keep that process alive until answered, which
// the run waits for before it ends (see RendererExits).
inline constexpr const char* kChromiumDefaultSwitches[] = {
    "--disable-features=FetchKeepAliveInBrowserMigration"};

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_START_UP_ENGINE_DEFAULTS_H_
