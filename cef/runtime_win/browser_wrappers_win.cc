#include "browser_wrappers_win.h"

namespace cef_runtime_win {

namespace {

class HostImpl : public CefBrowserHost {
 public:
  explicit HostImpl(BrowserRecordPtr record) : record_(std::move(record)) {}

  CefRefPtr<CefBrowser> GetBrowser() override { return WrapBrowser(record_); }

  // Without a page there are no unload handlers to run, so either kind of
  // close goes the way of the window's own close message.
  void CloseBrowser(bool force_close) override {
    if (record_->window)
      PostMessageW(record_->window, WM_CLOSE, 0, 0);
  }

  CefWindowHandle GetWindowHandle() override { return record_->window; }

  CefRefPtr<CefClient> GetClient() override { return record_->client; }

 private:
  ~HostImpl() override = default;

  const BrowserRecordPtr record_;

  IMPLEMENT_REFCOUNTING(HostImpl);
};

// The main frame of a browser that shows no page.
class FrameImpl : public CefFrame {
 public:
  explicit FrameImpl(BrowserRecordPtr record) : record_(std::move(record)) {}

  bool IsMain() override { return true; }

  // One main frame per browser, numbered after it.
  int64_t GetIdentifier() override { return record_->id; }

  CefString GetURL() override { return record_->url; }

  // There is no engine to show the document; it becomes the text of a
  // hidden child window instead, where Win32's own calls can read it back.
  void LoadString(const CefString& string_val, const CefString& url) override {
    if (!record_->window)
      return;
    HWND document = FindWindowExW(record_->window, nullptr, L"Static", nullptr);
    if (!document) {
      document = CreateWindowExW(
          0, L"Static", L"", WS_CHILD, 0, 0, 0, 0, record_->window, nullptr,
          reinterpret_cast<HINSTANCE>(
              GetWindowLongPtrW(record_->window, GWLP_HINSTANCE)),
          nullptr);
    }
    if (document)
      SetWindowTextW(document, string_val.ToWString().c_str());
  }

 private:
  ~FrameImpl() override = default;

  const BrowserRecordPtr record_;

  IMPLEMENT_REFCOUNTING(FrameImpl);
};

class BrowserImpl : public CefBrowser {
 public:
  explicit BrowserImpl(BrowserRecordPtr record) : record_(std::move(record)) {}

  CefRefPtr<CefBrowserHost> GetHost() override { return new HostImpl(record_); }

  int GetIdentifier() override { return record_->id; }

  bool IsSame(CefRefPtr<CefBrowser> that) override {
    auto* other = dynamic_cast<BrowserImpl*>(that.get());
    return other && other->record_ == record_;
  }

  bool IsPopup() override { return false; }

  CefRefPtr<CefFrame> GetMainFrame() override { return WrapMainFrame(record_); }

 private:
  ~BrowserImpl() override = default;

  const BrowserRecordPtr record_;

  IMPLEMENT_REFCOUNTING(BrowserImpl);
};

}  // namespace

CefRefPtr<CefBrowser> WrapBrowser(const BrowserRecordPtr& record) {
  return new BrowserImpl(record);
}

CefRefPtr<CefFrame> WrapMainFrame(const BrowserRecordPtr& record) {
  return new FrameImpl(record);
}

}  // namespace cef_runtime_win
