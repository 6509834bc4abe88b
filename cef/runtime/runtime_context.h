#ifndef CEF_RUNTIME_RUNTIME_CONTEXT_H_
#define CEF_RUNTIME_RUNTIME_CONTEXT_H_

#include <memory>
#include <string>
#include <vector>

#include "browser_record.h"
#include "cef_app.h"
#include "command_line_impl.h"
#include "x11_close_messages.h"

class QApplication;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;

namespace cef_runtime {

class CaptionWatch;
class LocalFileGuard;

// The browser process's engine state between CefInitialize and
// CefShutdown. Lives on the main thread, which is the UI thread. There is
// at most one; it owns itself from Initialize to Shutdown.
class RuntimeContext {
 public:
  // Starts Qt and the engine; false when that cannot be done or a context
  // exists already.
  static bool Initialize(const CefMainArgs& args,
                         const CefSettings& settings,
                         CefRefPtr<CefApp> app);
  // Tears down what is left; nothing to do without a context.
  static void Shutdown();
  // Null outside Initialize..Shutdown, and while shutting down.
  static RuntimeContext* Get();

  ~RuntimeContext();

  CefRefPtr<CommandLineImpl> command_line() const { return command_line_; }

  // Runs the event loop until Quit; returns at once when Quit came first.
  void Run();
  void Quit();

  // Makes a browser window once control is back in the event loop.
  void CreateBrowserLater(const CefWindowInfo& window_info,
                          CefRefPtr<CefClient> client,
                          const std::string& url,
                          const CefBrowserSettings& settings);

  void OpenPopup(const BrowserRecordPtr& opener,
                 QWebEngineNewWindowRequest& request);

  void RequestClose(const BrowserRecordPtr& record, bool force_close);
  // Destroys the browser's window and tells its client; the last step of
  // a close.
  void DestroyBrowser(const BrowserRecordPtr& record);

  // A dialog of |record|'s page went up, or returned its answer to the
  // engine. While it is up it holds the engine for every browser.
  void DialogOpened(const BrowserRecordPtr& record);
  void DialogReturned(const BrowserRecordPtr& record);

 private:
  RuntimeContext(CefRefPtr<CefApp> app,
                 CefRefPtr<CommandLineImpl> command_line);

  static std::unique_ptr<RuntimeContext>& Instance();
  static std::unique_ptr<RuntimeContext> Create(const CefMainArgs& args,
                                                const CefSettings& settings,
                                                CefRefPtr<CefApp> app);

  void StartEngine(const CefSettings& settings, const std::string& program);
  // Picks how windows and pages are drawn on this machine's OpenGL.
  void ChooseRendering();
  // Takes the user's close of a window that its own dialog blocks.
  bool TakeBlockedClose(uint32_t window);
  BrowserRecordPtr NewRecord(CefRefPtr<CefClient> client, bool is_popup);

  CefRefPtr<CefApp> app_;
  CefRefPtr<CommandLineImpl> command_line_;
  // Arguments given to Qt; they must outlive the application object.
  std::vector<std::string> qt_arguments_;
  std::vector<char*> qt_argv_;
  int qt_argc_ = 0;
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<CaptionWatch> caption_watch_;
  QWebEngineProfile* profile_ = nullptr;
  // Owned by the profile.
  LocalFileGuard* file_guard_ = nullptr;
  std::unique_ptr<X11CloseMessages> close_messages_;
  std::vector<BrowserRecordPtr> live_browsers_;
  int next_browser_id_ = 1;
  int open_dialogs_ = 0;
  enum class LoopState { kIdle, kRunning, kQuitBeforeRun };
  LoopState loop_state_ = LoopState::kIdle;
};

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_RUNTIME_CONTEXT_H_
