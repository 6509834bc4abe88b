#ifndef CEF_RUNTIME_WIN_BACKEND_WIN_H_
#define CEF_RUNTIME_WIN_BACKEND_WIN_H_

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "runtime_backend.h"

namespace cef_runtime_win {

// The core's backend on Win32 alone: a message loop on the main thread,
// which is the UI thread, and real top-level windows for browsers. There
// is no web engine, so no page; see BrowserViewWin.
class BackendWin : public cef_runtime::RuntimeBackend {
 public:
  explicit BackendWin(HINSTANCE instance);
  ~BackendWin() override;

  // cef_runtime::RuntimeBackend:
  bool Start(const CefSettings& settings,
             cef_runtime::CommandLine& command_line) override;
  void RunLoop() override;
  void QuitLoop(bool after_closed_pages) override;
  void PostTask(std::function<void()> task) override;
  std::unique_ptr<cef_runtime::BrowserView> CreateView(
      cef_runtime::BrowserEvents& events,
      const cef_runtime::ViewParams& params) override;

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

}  // namespace cef_runtime_win

#endif  // CEF_RUNTIME_WIN_BACKEND_WIN_H_
