#ifndef CEF_BACKEND_WIN_BROWSER_VIEW_WIN_H_
#define CEF_BACKEND_WIN_BROWSER_VIEW_WIN_H_

#include <windows.h>

#include <memory>
#include <string>

#include "cef/core/browser_events.h"
#include "cef/core/browser_view.h"

namespace cef_core {
class Backend;
}

namespace backend_win {

// A browser's real top-level window, without a page: the start address's
// fragment plays what the page would report (see start_fragment.h), and a
// document loaded into the frame becomes the text of a hidden child
// window, where Win32's own calls can read it back.
class BrowserViewWin : public cef_core::BrowserView {
 public:
  // Makes the window from |window_info| with the registered browser window
  // class; null when Win32 cannot make it.
  static std::unique_ptr<BrowserViewWin> Create(
      cef_core::BrowserEvents& events,
      HINSTANCE instance,
      ATOM window_class,
      const CefWindowInfo& window_info);

  ~BrowserViewWin() override;

  // cef_core::BrowserView:
  void Show() override;
  void Navigate(const std::string& url) override;
  CefWindowHandle WindowHandle() override;
  std::string CurrentUrl() const override;
  void ShowDocument(const std::string& html, const std::string& url) override;
  void RequestPageClose() override;
  void StartHangTimer() override;
  void StopHangTimer() override;
  void Hide() override;
  void CancelDialogs() override;

  // The browser window class's procedure.
  static LRESULT CALLBACK WindowProc(HWND window,
                                     UINT message,
                                     WPARAM w_param,
                                     LPARAM l_param);

 private:
  explicit BrowserViewWin(cef_core::BrowserEvents& events);

  // Plays what the page at the start address would have reported.
  void ReportStartFragment();

  cef_core::BrowserEvents& events_;
  // The address the view was asked to load.
  std::string url_;
  // Null once the window is destroyed.
  HWND window_ = nullptr;
  bool destroying_ = false;
};

}  // namespace backend_win

#endif  // CEF_BACKEND_WIN_BROWSER_VIEW_WIN_H_
