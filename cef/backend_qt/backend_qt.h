#ifndef CEF_BACKEND_QT_BACKEND_QT_H_
#define CEF_BACKEND_QT_BACKEND_QT_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cef/backend_qt/x11/x11_close_messages.h"
#include "cef/core/backend.h"

class QApplication;
class QWebEngineProfile;

namespace backend_qt {

class CaptionWatch;
class Downloads;
class LocalFileGuard;
class LastRequests;
class StartUpDisplay;

// The core's backend on Qt WebEngine: Qt's application and event loop on
// the main thread, the engine with its off-the-record profile, and a
// BrowserViewQt for each browser.
class BackendQt : public cef_core::Backend {
 public:
  explicit BackendQt(const CefMainArgs& args);
  ~BackendQt() override;

  // cef_core::Backend:
  CefRefPtr<cef_core::CommandLine> ReadCommandLine() override;
  int RunSubprocess() override;
  int AnswerWithoutStarting(cef_core::CommandLine& command_line) override;
  void ReportStartFailure(const std::string& program,
                          const std::string& reason) override;
  // Opens the display that answers what must be known before Qt starts; it
  // is closed once Qt has its own connection.
  bool Connect(const std::string& program) override;
  bool Start(const CefSettings& settings,
             cef_core::CommandLine& command_line) override;
  void RunLoop() override;
  void QuitLoop(bool after_closed_pages) override;
  void PostTask(std::function<void()> task) override;
  std::string UnopenedScheme(const std::string& address) override;
  std::unique_ptr<cef_core::BrowserView> CreateView(
      cef_core::BrowserEvents& events,
      const cef_core::ViewParams& params) override;
  void ViewsDestroyedAtShutdown() override;

 private:
  // The steps of Start, in their order.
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
  // Watches Qt's X11 connection for captions and close messages, when Qt
  // runs on one.
  void WatchX11();
  // Makes the off-the-record profile every page runs in; its pages open
  // windows without the user's activation unless |popup_blocking|.
  void MakeProfile(bool popup_blocking);

  const CefMainArgs args_;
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
  // Set while a quit waits for closed pages' processes before the loop
  // ends; another such quit adds nothing.
  bool quit_waits_for_closed_pages_ = false;
  // While a quit waits for closed pages, and once the views are destroyed
  // at shutdown, work posted is kept for the next run of the loop.
  bool holding_posted_work_ = false;
  std::vector<std::function<void()>> held_tasks_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BACKEND_QT_H_
