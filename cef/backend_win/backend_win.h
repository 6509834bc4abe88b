#ifndef CEF_BACKEND_WIN_BACKEND_WIN_H_
#define CEF_BACKEND_WIN_BACKEND_WIN_H_

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "cef/core/backend.h"

namespace backend_win {

// The core's backend on Win32 alone: a message loop on the main thread,
// which is the UI thread, and real top-level windows for browsers. There
// is no web engine, so no page; see BrowserViewWin.
class BackendWin : public cef_core::Backend {
 public:
  explicit BackendWin(HINSTANCE instance);
  ~BackendWin() override;

  // cef_core::Backend:
  CefRefPtr<cef_core::CommandLine> ReadCommandLine() override;
  int RunSubprocess() override;
  int AnswerWithoutStarting(cef_core::CommandLine& command_line) override;
  void ReportStartFailure(const std::string& program,
                          const std::string& reason) override;
  bool Connect(const std::string& program) override;
  bool Start(const CefSettings& settings,
             cef_core::CommandLine& command_line,
             cef_core::RunEvents& run) override;
  void RunLoop() override;
  void QuitLoop(bool after_closed_pages) override;
  void PostTask(std::function<void()> task) override;
  std::unique_ptr<cef_core::BrowserView> CreateView(
      cef_core::BrowserEvents& events,
      const cef_core::ViewParams& params) override;

 private:
  void RunNextTask();

  static LRESULT CALLBACK TaskWindowProc(HWND window,
                                         UINT message,
                                         WPARAM w_param,
                                         LPARAM l_param);

  const HINSTANCE instance_;
  ATOM browser_class_ = 0;
  ATOM task_class_ = 0;
  // A message-only window: posted work survives modal loops, unlike
  // thread messages. It finds this object through its user data.
  HWND task_window_ = nullptr;
  std::deque<std::function<void()>> tasks_;
};

}  // namespace backend_win

#endif  // CEF_BACKEND_WIN_BACKEND_WIN_H_
