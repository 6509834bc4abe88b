#ifndef CEF_CORE_BROWSER_VIEW_H_
#define CEF_CORE_BROWSER_VIEW_H_

#include <cstdint>
#include <string>

#include "include/cef_base.h"

namespace cef_core {

// The platform's side of one browser: its top-level window and the page in
// it. The core owns it through the browser's record and destroys it, and
// with it the window, as the last step of a close or at shutdown. Every
// call comes on the UI thread.
class BrowserView {
 public:
  virtual ~BrowserView() = default;

  // Puts the new window on screen, before the client hears of the browser.
  virtual void Show() = 0;
  // Starts loading the address the browser was made with, once the client
  // has been told of it.
  virtual void Navigate(const std::string& url) = 0;

  virtual CefWindowHandle WindowHandle() = 0;
  // The main frame's address as the engine spells it.
  virtual std::string CurrentUrl() const = 0;
  // Shows |html| as the main frame's document under |url|; neither is
  // empty.
  virtual void ShowDocument(const std::string& html,
                            const std::string& url) = 0;
  // Shows |html| in place of sub-frame |frame_id|'s document, leaving the
  // rest of the page as it is; neither string is empty. A view that
  // reports no sub-frames has none to show it in.
  virtual void ShowFrameDocument(int64_t frame_id,
                                 const std::string& html,
                                 const std::string& url) {}

  // The steps of a close, as the close tracker orders them (see
  // CloseTracker::Steps). The page's answers come back through the
  // browser's BrowserEvents.
  virtual void RequestPageClose() = 0;
  virtual void StartHangTimer() = 0;
  virtual void StopHangTimer() = 0;
  virtual void Hide() = 0;
  virtual void CancelDialogs() = 0;
};

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_VIEW_H_
