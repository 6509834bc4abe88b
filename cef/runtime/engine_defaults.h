#ifndef CEF_RUNTIME_ENGINE_DEFAULTS_H_
#define CEF_RUNTIME_ENGINE_DEFAULTS_H_

class QWebEngineProfile;
class QWebEngineSettings;

namespace cef_runtime {

// Chromium's values wherever Qt WebEngine's own defaults differ and Qt lets
// them be set, so that pages see what they would see in Chromium.
void ApplyChromiumDefaults(QWebEngineProfile* profile);
void ApplyChromiumDefaults(QWebEngineSettings* settings);

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_ENGINE_DEFAULTS_H_
