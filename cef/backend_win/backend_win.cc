/*
 * Runs the core's event loop on Win32 and carries its deferred work. Start registers the two
 * window classes and makes the message-only task window; PostTask and CreateView rely on these, so
 * they come after a successful Start. A posted task waits in the queue while its message goes
 * through RunLoop's dispatch to TaskWindowProc, which has RunNextTask take the oldest one. Browser
 * windows are served by the same loop, through BrowserViewWin's own procedure.
 */
#include "cef/backend_win/backend_win.h"

#include <utility>

#include "cef/backend_win/browser_view_win.h"

namespace backend_win {

namespace {

constexpr wchar_t kBrowserClass[] = L"RaveluneWineCheckBrowser";
constexpr wchar_t kTaskClass[] = L"RaveluneWineCheckTasks";
// Posted to the task window once per queued task.
constexpr UINT kRunNextTask = WM_APP + 1;

}  // namespace

BackendWin::BackendWin(HINSTANCE instance) : instance_(instance) {}

BackendWin::~BackendWin() {
  // Tasks still queued are dropped without being run. The task window goes before its class, since
  // Windows refuses to unregister a class that still has windows. The checks let this also undo a
  // Start that stopped halfway.
  tasks_.clear();
  if (task_window_)
    DestroyWindow(task_window_);
  if (browser_class_)
    UnregisterClassW(MAKEINTATOM(browser_class_), instance_);
  if (task_class_)
    UnregisterClassW(MAKEINTATOM(task_class_), instance_);
}

bool BackendWin::Start(const CefSettings& settings,
                       cef_core::CommandLine& command_line,
                       cef_core::RunEvents& /*run*/) {
  WNDCLASSEXW browser_class = {};
  browser_class.cbSize = sizeof(browser_class);
  browser_class.style = CS_HREDRAW | CS_VREDRAW;
  browser_class.lpfnWndProc = BrowserViewWin::WindowProc;
  browser_class.hInstance = instance_;
  browser_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  browser_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  browser_class.lpszClassName = kBrowserClass;
  browser_class_ = RegisterClassExW(&browser_class);

  WNDCLASSEXW task_class = {};
  task_class.cbSize = sizeof(task_class);
  task_class.lpfnWndProc = TaskWindowProc;
  task_class.hInstance = instance_;
  task_class.lpszClassName = kTaskClass;
  task_class_ = RegisterClassExW(&task_class);

  if (browser_class_ && task_class_) {
    task_window_ =
        CreateWindowExW(0, MAKEINTATOM(task_class_), nullptr, 0, 0, 0, 0, 0,
                        HWND_MESSAGE, nullptr, instance_, nullptr);
  }
  if (!task_window_)
    return false;
  // Messages sent during creation come before this, find no object in the user data and go to
  // DefWindowProcW.
  SetWindowLongPtrW(task_window_, GWLP_USERDATA,
                    reinterpret_cast<LONG_PTR>(this));
  return true;
}

void BackendWin::RunLoop() {
  MSG message;
  // Zero means WM_QUIT and -1 an error, so either ends the loop; a plain truth test would go on
  // after -1.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void BackendWin::QuitLoop(bool /*after_closed_pages*/) {
  // No engine, so no page processes that could outlive their windows.
  PostQuitMessage(0);
}

void BackendWin::PostTask(std::function<void()> task) {
  tasks_.push_back(std::move(task));
  PostMessageW(task_window_, kRunNextTask, 0, 0);
}

void BackendWin::RunNextTask() {
  if (tasks_.empty())
    return;
  // Moved out and removed before it runs, because the task may post more work or run a modal loop
  // that comes back here for the next task.
  std::function<void()> task = std::move(tasks_.front());
  tasks_.pop_front();
  task();
}

std::unique_ptr<cef_core::BrowserView> BackendWin::CreateView(
    cef_core::BrowserEvents& events,
    const cef_core::ViewParams& params) {
  return BrowserViewWin::Create(events, instance_, browser_class_,
                                params.window_info);
}

LRESULT CALLBACK BackendWin::TaskWindowProc(HWND window,
                                            UINT message,
                                            WPARAM w_param,
                                            LPARAM l_param) {
  if (message == kRunNextTask) {
    if (auto* backend = reinterpret_cast<BackendWin*>(
            GetWindowLongPtrW(window, GWLP_USERDATA))) {
      backend->RunNextTask();
      return 0;
    }
  }
  return DefWindowProcW(window, message, w_param, l_param);
}

}  // namespace backend_win
