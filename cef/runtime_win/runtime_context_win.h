#ifndef CEF_RUNTIME_WIN_RUNTIME_CONTEXT_WIN_H_
#define CEF_RUNTIME_WIN_RUNTIME_CONTEXT_WIN_H_

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser_record_win.h"
#include "cef_app.h"
#include "command_line_win.h"

namespace cef_runtime_win {

// The browser process's state between CefInitialize and CefShutdown. Lives
// on the main thread, which is the UI thread and runs a Win32 message loop.
class RuntimeContext {
 public:
  // Null when the context cannot be made.
  static std::unique_ptr<RuntimeContext> Create(const CefMainArgs& args,
                                                const CefSettings& settings,
                                                CefRefPtr<CefApp> app);
  ~RuntimeContext();

  CefRefPtr<CommandLineWin> command_line() const { return command_line_; }

  void Run();
  void Quit();

  // Makes a browser window once control is back in the message loop.
  void CreateBrowserLater(const CefWindowInfo& window_info,
                          CefRefPtr<CefClient> client,
                          const std::string& url);

 private:
  RuntimeContext(HINSTANCE instance,
                 CefRefPtr<CefApp> app,
                 CefRefPtr<CommandLineWin> command_line);

  bool RegisterClasses();
  void PostTask(std::function<void()> task);
  void RunNextTask();

  void CreateBrowser(const CefWindowInfo& window_info,
                     CefRefPtr<CefClient> client,
                     const std::string& url);
  // Plays what the page at |record|'s address would have reported.
  void ReportStartFragment(const BrowserRecordPtr& record);
  void CloseRequested(const BrowserRecordPtr& record);
  void WindowDestroyed(const BrowserRecordPtr& record);
  void FinishClose(const BrowserRecordPtr& record);
  BrowserRecordPtr FindRecord(HWND window) const;

  static LRESULT CALLBACK BrowserWindowProc(HWND window,
                                            UINT message,
                                            WPARAM w_param,
                                            LPARAM l_param);
  static LRESULT CALLBACK TaskWindowProc(HWND window,
                                         UINT message,
                                         WPARAM w_param,
                                         LPARAM l_param);

  const HINSTANCE instance_;
  CefRefPtr<CefApp> app_;
  CefRefPtr<CommandLineWin> command_line_;
  ATOM browser_class_ = 0;
  ATOM task_class_ = 0;
  // A message-only window: posted work survives modal loops, unlike
  // thread messages.
  HWND task_window_ = nullptr;
  std::deque<std::function<void()>> tasks_;
  std::vector<BrowserRecordPtr> live_browsers_;
  int next_browser_id_ = 1;
};

}  // namespace cef_runtime_win

#endif  // CEF_RUNTIME_WIN_RUNTIME_CONTEXT_WIN_H_
