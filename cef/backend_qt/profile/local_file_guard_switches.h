#ifndef CEF_BACKEND_QT_PROFILE_LOCAL_FILE_GUARD_SWITCHES_H_
#define CEF_BACKEND_QT_PROFILE_LOCAL_FILE_GUARD_SWITCHES_H_

namespace backend_qt {

// Engine switches without which some contexts would read local files past
// the LocalFileGuard. The engine gives a worker loaders of its own, made in
// the browser process where no interceptor sees them, whenever it fetches
// the worker's script there: always for shared workers, and for dedicated
// workers from Chromium 134 on (Qt 6.10) unless that fetch is turned off.
// A local page's worker could then read any file. Dedicated workers are
// therefore kept on their document's loaders; Chromium never starts a
// shared worker for a local page, and the engine can only turn them off
// for every page. The feature switch is needed on Qt WebEngine 6.10 and
// later (6.4 and 6.8 fetch a dedicated worker's script on its document's
// loaders anyway); both can go once the engine's interceptor sees the
// loaders it makes for workers.
inline constexpr const char* kLocalFileGuardSwitches[] = {
    "--disable-shared-workers", "--disable-features=PlzDedicatedWorker"};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PROFILE_LOCAL_FILE_GUARD_SWITCHES_H_
