/*
 * Drives one browser as a bare Win32 window with no page behind it, so whatever a page would
 * answer is answered here at once or by a posted task. The view and its window point at each
 * other: window_ holds the handle, and the window's user data holds the view until WM_NCDESTROY
 * clears both. The record is held only weakly, so work that needs it locks it first and does
 * nothing once it is gone. A close message goes to the close tracker, while a window destroyed
 * from outside leads through WindowGone to the browser's teardown.
 */
#include "browser_view_win.h"

#include <utility>

#include "browser_registry.h"
#include "browser_wrappers.h"
#include "error_names.h"
#include "start_fragment.h"

namespace cef_runtime_win {

using cef_runtime::BrowserRecord;
using cef_runtime::BrowserRecordPtr;
using cef_runtime::CloseTracker;
using cef_runtime::PostCloseEvent;
using cef_runtime::WrapBrowser;
using cef_runtime::WrapMainFrame;

std::unique_ptr<BrowserViewWin> BrowserViewWin::Create(
    const BrowserRecordPtr& record,
    HINSTANCE instance,
    ATOM window_class,
    const CefWindowInfo& window_info,
    const std::string& url) {
  std::unique_ptr<BrowserViewWin> view(new BrowserViewWin(record, url));
  // The window procedure learns its view from the creation parameter, so
  // messages sent during creation already find it.
  const std::wstring caption = window_info.window_name.ToWString();
  const HWND window = CreateWindowExW(
      window_info.ex_style, MAKEINTATOM(window_class), caption.c_str(),
      window_info.style, window_info.x, window_info.y, window_info.width,
      window_info.height, window_info.parent_window, window_info.menu, instance,
      view.get());
  // When creation fails after WM_NCCREATE, WM_NCDESTROY has already cleared window_, so deleting
  // the view here does not destroy the window a second time.
  if (!window)
    return nullptr;
  return view;
}

BrowserViewWin::BrowserViewWin(const BrowserRecordPtr& record, std::string url)
    : record_(record), url_(std::move(url)) {}

BrowserViewWin::~BrowserViewWin() {
  // DestroyWindow sends WM_NCDESTROY before it returns; the flag must be set by then, or
  // WindowProc would take this for an outside destruction and call WindowGone.
  destroying_ = true;
  if (window_)
    DestroyWindow(window_);
}

void BrowserViewWin::Show() {
  // The window's style, from CefWindowInfo, says whether it is visible.
}

void BrowserViewWin::Navigate(const std::string& url) {
  // The page reports later, as a loading page would.
  if (BrowserRecordPtr record = record_.lock()) {
    // A weak pointer keeps the queued task from prolonging the record's life; the view is looked
    // up again when the task runs because it may have gone meanwhile.
    std::weak_ptr<BrowserRecord> weak = record;
    record->browsers->Post([weak] {
      BrowserRecordPtr record = weak.lock();
      if (record && record->view)
        static_cast<BrowserViewWin*>(record->view.get())->ReportStartFragment();
    });
  }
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
  // The child is found again by its class, so a second document replaces the text of the first.
  // Without WS_VISIBLE and with zero size it never shows.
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
  if (BrowserRecordPtr record = record_.lock())
    PostCloseEvent(record, [](CloseTracker& close) { close.PageAgreed(); });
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

// With no page to wait for, |done| simply takes its turn among the posted tasks. It is dropped
// without being run when the record is gone.
void BrowserViewWin::WhenPageCaughtUp(std::function<void()> done) {
  if (BrowserRecordPtr record = record_.lock())
    record->browsers->Post(std::move(done));
}

void BrowserViewWin::ReportStartFragment() {
  BrowserRecordPtr record = record_.lock();
  // This runs from a posted task, so a close may have begun since Navigate; the client then hears
  // nothing more about loading.
  if (!record || record->close.closing_or_closed() || !record->client)
    return;
  const StartFragment fragment = ReadStartFragment(url_);
  switch (fragment.kind) {
    case StartFragment::Kind::kNothing:
      break;
    case StartFragment::Kind::kTitle:
      if (CefRefPtr<CefDisplayHandler> handler =
              record->client->GetDisplayHandler()) {
        handler->OnTitleChange(WrapBrowser(record), fragment.title);
      }
      break;
    case StartFragment::Kind::kLoadError:
      if (CefRefPtr<CefLoadHandler> handler =
              record->client->GetLoadHandler()) {
        handler->OnLoadError(WrapBrowser(record), WrapMainFrame(record),
                             static_cast<cef_errorcode_t>(fragment.error_code),
                             ErrorShortName(fragment.error_code), url_);
      }
      break;
  }
}

// Teardown is posted because WindowProc is still running on this view, which must not be deleted
// beneath it.
void BrowserViewWin::WindowGone() {
  BrowserRecordPtr record = record_.lock();
  if (!record)
    return;
  std::weak_ptr<BrowserRecord> weak = record;
  record->browsers->Post([weak] {
    BrowserRecordPtr record = weak.lock();
    // An empty view means the browser was torn down before this task's turn came.
    if (!record || !record->view)
      return;
    record->close.Shutdown();
    record->browsers->Destroy(record);
  });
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
  // Null for messages that arrive before WM_NCCREATE, such as WM_GETMINMAXINFO, and after
  // WM_NCDESTROY; those get the default handling.
  auto* view = reinterpret_cast<BrowserViewWin*>(
      GetWindowLongPtrW(window, GWLP_USERDATA));
  if (view && message == WM_CLOSE) {
    // The window goes only once the close tracker says so.
    if (BrowserRecordPtr record = view->record_.lock()) {
      PostCloseEvent(record,
                     [](CloseTracker& close) { close.CloseRequested(false); });
    }
    // DefWindowProcW would answer WM_CLOSE by destroying the window, so the message stops here
    // even when the record is gone.
    return 0;
  }
  if (view && message == WM_NCDESTROY) {
    // Both links are cut before WindowGone, so no later message reaches the view and its
    // destructor finds no window left to destroy.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    view->window_ = nullptr;
    if (!view->destroying_)
      view->WindowGone();
  }
  return DefWindowProcW(window, message, w_param, l_param);
}

}  // namespace cef_runtime_win
