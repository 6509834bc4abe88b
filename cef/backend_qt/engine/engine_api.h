#ifndef CEF_BACKEND_QT_ENGINE_ENGINE_API_H_
#define CEF_BACKEND_QT_ENGINE_ENGINE_API_H_

// The engine's API as the headers the backend is built against offer it:
// each difference between engine versions that decides what compiles is
// named here once, from the WebEngine headers' own version. Qt Core's
// version says nothing about the engine, and the headers may be older than
// the running engine (Debian 13's backported 6.10 ships 6.8 headers): what
// the running engine does is asked of engine_capabilities.h instead. No
// other file tests a version macro.
//
// One difference picks a unit, not a branch, and so is decided in CMake:
// the engine's frames (QWebEngineFrame), from 6.8 on, pick
// page/failed_frames_qt68.cc over the scripts of page/failed_frames_qt64.cc, in
// engine/engine_api.cmake, from the same headers' version (6.8).
//
// Each can go, with the branch it selects, once no engine older than the
// version it names is supported.

#include <qtwebenginecoreversion.h>

// From 6.8: every kind of permission comes as a QWebEnginePermission on
// QWebEnginePage::permissionRequested, and a screen-capture picker on
// desktopMediaRequested; before, features and storage quota came on
// signals of their own (featurePermissionRequested, quotaRequested).
#define RAVELUNE_ENGINE_API_PERMISSIONS (QTWEBENGINECORE_VERSION >= 0x060800)

// From 6.8: a frame's print request comes on a signal of its own,
// QWebEnginePage::printRequestedByFrame; before, on printRequested.
#define RAVELUNE_ENGINE_API_FRAME_PRINT_REQUESTS \
  (QTWEBENGINECORE_VERSION >= 0x060800)

#endif  // CEF_BACKEND_QT_ENGINE_ENGINE_API_H_
