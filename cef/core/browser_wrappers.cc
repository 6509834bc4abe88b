/*
 * Hands the client small objects for a browser, its host and its frames, each holding a shared
 * pointer to the browser's record and, for a frame, what was reported of it. The browser's state
 * stays in the record, so separate wrappers agree with each other, and one that the client keeps
 * also keeps the record alive. Calls go through the record to its events, its client or its view;
 * once the view is gone, reads answer a fallback and loads do nothing.
 */
#include "cef/core/browser_wrappers.h"

#include <utility>

#include "cef/core/browser_record.h"

namespace cef_core {

namespace {

class HostImpl : public CefBrowserHost {
 public:
  explicit HostImpl(BrowserRecordPtr record) : record_(std::move(record)) {}

  CefRefPtr<CefBrowser> GetBrowser() override { return WrapBrowser(record_); }

  void CloseBrowser(bool force_close) override {
    record_->events().CloseRequested(force_close);
  }

  CefWindowHandle GetWindowHandle() override {
    return record_->view().Read(&BrowserView::WindowHandle, kNullWindowHandle);
  }

  CefRefPtr<CefClient> GetClient() override {
    return record_->client().client();
  }

 private:
  ~HostImpl() override = default;

  const BrowserRecordPtr record_;

  IMPLEMENT_REFCOUNTING(HostImpl);
};

// The main frame lives as long as its browser and is read from the view;
// any other frame is what the view reported of it.
class FrameImpl : public CefFrame {
 public:
  FrameImpl(BrowserRecordPtr record, FrameInfo frame)
      : record_(std::move(record)), frame_(std::move(frame)) {}

  bool IsMain() override { return frame_.is_main; }

  // The main frame is numbered after its browser.
  int64_t GetIdentifier() override {
    return frame_.is_main ? record_->id() : frame_.id;
  }

  CefString GetURL() override {
    // A sub-frame's address is a copy from the event and does not follow later loads; the main
    // frame's is read afresh, and is empty once the view is gone.
    if (!frame_.is_main)
      return frame_.url;
    return record_->view().Read(&BrowserView::CurrentUrl, std::string());
  }

  void LoadString(const CefString& string_val, const CefString& url) override {
    if (string_val.empty() || url.empty())
      return;
    if (frame_.is_main) {
      record_->view().Call(&BrowserView::ShowDocument, string_val.ToString(),
                           url.ToString());
    } else {
      record_->view().Call(&BrowserView::ShowFrameDocument, frame_.id,
                           string_val.ToString(), url.ToString());
    }
  }

 private:
  ~FrameImpl() override = default;

  const BrowserRecordPtr record_;
  const FrameInfo frame_;

  IMPLEMENT_REFCOUNTING(FrameImpl);
};

class BrowserImpl : public CefBrowser {
 public:
  explicit BrowserImpl(BrowserRecordPtr record) : record_(std::move(record)) {}

  CefRefPtr<CefBrowserHost> GetHost() override { return new HostImpl(record_); }

  int GetIdentifier() override { return record_->id(); }

  bool IsSame(CefRefPtr<CefBrowser> that) override {
    // Two wrappers of one browser are different objects, so the records are compared; null or
    // another implementation of CefBrowser gives false.
    auto* other = dynamic_cast<BrowserImpl*>(that.get());
    return other && other->record_ == record_;
  }

  bool IsPopup() override { return record_->is_popup(); }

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
  // A default FrameInfo has is_main set, which makes this the main frame; its id and url stay
  // unread.
  return new FrameImpl(record, FrameInfo());
}

CefRefPtr<CefFrame> WrapFrame(const BrowserRecordPtr& record,
                              const FrameInfo& frame) {
  return new FrameImpl(record, frame);
}

}  // namespace cef_core
