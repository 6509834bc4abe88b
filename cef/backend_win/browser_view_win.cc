#include "cef/backend_win/browser_view_win.h"

#include <utility>

#include "cef/backend_win/start_fragment.h"

namespace backend_win {

namespace {

// Posted to a browser window once it is asked to load its address.
constexpr UINT kReportStartFragment = WM_APP + 1;

}  // namespace

std::unique_ptr<BrowserViewWin> BrowserViewWin::Create(
    cef_core::BrowserEvents& events,
    HINSTANCE instance,
    ATOM window_class,
    const CefWindowInfo& window_info) {
  std::unique_ptr<BrowserViewWin> view(new BrowserViewWin(events));
  // The window procedure learns its view from the creation parameter, so
  // messages sent during creation already find it.
  const std::wstring caption = window_info.window_name.ToWString();
  const HWND window = CreateWindowExW(
      window_info.ex_style, MAKEINTATOM(window_class), caption.c_str(),
      window_info.style, window_info.x, window_info.y, window_info.width,
      window_info.height, window_info.parent_window, window_info.menu, instance,
      view.get());
  if (!window)
    return nullptr;
  return view;
}

BrowserViewWin::BrowserViewWin(cef_core::BrowserEvents& events)
    : events_(events) {}

BrowserViewWin::~BrowserViewWin() {
  destroying_ = true;
  if (window_)
    DestroyWindow(window_);
}

void BrowserViewWin::Show() {
  // The window's style, from CefWindowInfo, says whether it is visible.
}

void BrowserViewWin::Navigate(const std::string& url) {
  url_ = url;
  // The page reports later, as a loading page would; a window gone by
  // then takes the message with it.
  if (window_)
    PostMessageW(window_, kReportStartFragment, 0, 0);
}

CefWindowHandle BrowserViewWin::WindowHandle() {
  return window_;
}

std::string BrowserViewWin::CurrentUrl() const {
  return url_;
}

void BrowserViewWin::ShowDocument(const std::string& html,
                                  const std::string& url) {
  if (!window_)
    return;
  HWND document = FindWindowExW(window_, nullptr, L"Static", nullptr);
  if (!document) {
    document = CreateWindowExW(
        0, L"Static", L"", WS_CHILD, 0, 0, 0, 0, window_, nullptr,
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_, GWLP_HINSTANCE)),
        nullptr);
  }
  if (document)
    SetWindowTextW(document, CefString(html).ToWString().c_str());
}

void BrowserViewWin::RequestPageClose() {
  // Without a page there are no unload handlers to run: the page agrees.
  events_.PageAgreedToClose();
}

void BrowserViewWin::StartHangTimer() {
  // No page, so none can hang.
}

void BrowserViewWin::StopHangTimer() {}

void BrowserViewWin::Hide() {
  if (window_)
    ShowWindow(window_, SW_HIDE);
}

void BrowserViewWin::CancelDialogs() {
  // No page, so no page dialogs.
}

void BrowserViewWin::ReportStartFragment() {
  const StartFragment fragment = ReadStartFragment(url_);
  switch (fragment.kind) {
    case StartFragment::Kind::kNothing:
      break;
    case StartFragment::Kind::kTitle:
      events_.TitleChanged(fragment.title);
      break;
    case StartFragment::Kind::kLoadError:
      events_.LoadFailed(cef_core::LoadFailure(
          static_cast<cef_errorcode_t>(fragment.error_code), url_));
      break;
  }
}

LRESULT CALLBACK BrowserViewWin::WindowProc(HWND window,
                                            UINT message,
                                            WPARAM w_param,
                                            LPARAM l_param) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l_param);
    auto* view = static_cast<BrowserViewWin*>(create->lpCreateParams);
    view->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
  }
  auto* view = reinterpret_cast<BrowserViewWin*>(
      GetWindowLongPtrW(window, GWLP_USERDATA));
  if (view && message == WM_CLOSE) {
    // The window goes only once the core says so.
    view->events_.CloseAsked();
    return 0;
  }
  if (view && message == kReportStartFragment) {
    view->ReportStartFragment();
    return 0;
  }
  if (view && message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    view->window_ = nullptr;
    if (!view->destroying_)
      view->events_.WindowGone();
  }
  return DefWindowProcW(window, message, w_param, l_param);
}

}  // namespace backend_win
