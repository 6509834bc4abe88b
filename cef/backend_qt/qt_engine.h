#ifndef CEF_BACKEND_QT_QT_ENGINE_H_
#define CEF_BACKEND_QT_QT_ENGINE_H_

#include <memory>
#include <string>
#include <vector>

#include "cef/backend_qt/x11/x11_close_messages.h"
#include "cef/backend_qt/x11/x11_connection_loss.h"
#include "cef/backend_qt/x11/x11_destroyed_windows.h"
#include "cef/core/command_line.h"
#include "include/internal/cef_types.h"

class QApplication;
class QWebEngineProfile;

namespace backend_qt {

class CaptionWatch;
class Downloads;
class LastRequests;
class LocalFileGuard;
class StartUpDisplay;

// The engine as the backend starts it, in named steps: the process's
// environment, Qt's application, the watch on Qt's X11 connection, and the
// off-the-record profile every page runs in with what it does for every
// page. Goes in the reverse order.
class QtEngine {
 public:
  // |display| answers what must be known before Qt starts; it is closed
  // once Qt has its own connection.
  QtEngine(std::unique_ptr<StartUpDisplay> display,
           const CefSettings& settings,
           cef_core::CommandLine& command_line);
  QtEngine(const QtEngine&) = delete;
  QtEngine& operator=(const QtEngine&) = delete;
  ~QtEngine();

  QApplication& application() { return *application_; }
  QWebEngineProfile* profile() { return profile_; }
  LocalFileGuard& file_guard() { return *file_guard_; }
  LastRequests& last_requests() { return *last_requests_; }
  // Qt's own connection to the X server; null without one.
  xcb_connection_t* x11_connection() { return x11_connection_; }

 private:
  // The steps, in their order.
  // Sets what Qt and the engine read from the environment, before Qt
  // starts threads that may read it.
  void SetProcessEnvironment(const CefSettings& settings);
  // Picks how windows and pages are drawn on this machine's OpenGL, or on
  // whatever OpenGL it has when |opengl_asked|; true when the page's view
  // is drawn in software.
  bool ChooseRendering(bool opengl_asked);
  // Makes the Qt application from qt_arguments_, its windows of class
  // |window_class| when one is given.
  void MakeApplication(const std::string& window_class,
                       bool software_view,
                       bool console_on_stderr);
  // Watches Qt's X11 connection for captions, close messages and windows
  // destroyed by other clients, and for its loss, when Qt runs on one.
  void WatchX11();
  // Makes the off-the-record profile every page runs in; its pages open
  // windows without the user's activation unless |popup_blocking|.
  void MakeProfile(bool popup_blocking);

  std::unique_ptr<StartUpDisplay> start_up_display_;
  // Arguments given to Qt; they must outlive the application object.
  std::vector<std::string> qt_arguments_;
  std::vector<char*> qt_argv_;
  int qt_argc_ = 0;
  std::unique_ptr<QApplication> application_;
  xcb_connection_t* x11_connection_ = nullptr;
  std::unique_ptr<CaptionWatch> caption_watch_;
  std::unique_ptr<X11CloseMessages> close_messages_;
  std::unique_ptr<X11DestroyedWindows> destroyed_windows_;
  std::unique_ptr<X11ConnectionLoss> connection_loss_;
  QWebEngineProfile* profile_ = nullptr;
  // These three are owned by the profile.
  LocalFileGuard* file_guard_ = nullptr;
  LastRequests* last_requests_ = nullptr;
  Downloads* downloads_ = nullptr;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_QT_ENGINE_H_
