#ifndef CEF_RUNTIME_BACKEND_QT_BACKEND_H_
#define CEF_RUNTIME_BACKEND_QT_BACKEND_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime_backend.h"
#include "x11/x11_close_messages.h"

class QApplication;
class QWebEngineProfile;

namespace cef_runtime {

class CaptionWatch;
class Downloads;
class LocalFileGuard;
class LastRequests;
class StartUpDisplay;

// The core's backend on Qt WebEngine: Qt's application and event loop on
// the main thread, the engine with its off-the-record profile, and a
// BrowserWindow for each browser.
class QtBackend : public RuntimeBackend {
 public:
  // |display| answers what must be known before Qt starts; it is closed
  // before Qt connects.
  explicit QtBackend(std::unique_ptr<StartUpDisplay> display);
  ~QtBackend() override;

  // RuntimeBackend:
  bool Start(const CefSettings& settings, CommandLine& command_line) override;
  void RunLoop() override;
  void QuitLoop(bool after_closed_pages) override;
  void PostTask(std::function<void()> task) override;
  std::unique_ptr<BrowserView> CreateView(BrowserEvents& events,
                                          const ViewParams& params) override;
  void ViewsDestroyedAtShutdown() override;

 private:
  // Picks how windows and pages are drawn on this machine's OpenGL, or on
  // whatever OpenGL it has when |opengl_asked|; true when the page's view
  // is drawn in software.
  bool ChooseRendering(bool opengl_asked);
  std::unique_ptr<StartUpDisplay> start_up_display_;
  // Arguments given to Qt; they must outlive the application object.
  std::vector<std::string> qt_arguments_;
  std::vector<char*> qt_argv_;
  int qt_argc_ = 0;
  std::unique_ptr<QApplication> application_;
  // Qt's own connection to the X server; null without one.
  xcb_connection_t* x11_connection_ = nullptr;
  std::unique_ptr<CaptionWatch> caption_watch_;
  QWebEngineProfile* profile_ = nullptr;
  // Owned by the profile.
  LocalFileGuard* file_guard_ = nullptr;
  std::unique_ptr<X11CloseMessages> close_messages_;
  // Owned by the profile.
  LastRequests* last_requests_ = nullptr;
  // Owned by the profile.
  Downloads* downloads_ = nullptr;
  // While the loop waits for closed pages' processes before it ends, work
  // posted meanwhile is kept for the next run of the loop.
  bool quitting_ = false;
  std::vector<std::function<void()>> held_tasks_;
};

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_BACKEND_QT_BACKEND_H_
