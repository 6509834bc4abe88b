#ifndef CEF_INCLUDE_CEF_BROWSER_H_
#define CEF_INCLUDE_CEF_BROWSER_H_

#include "include/cef_base.h"
#include "include/cef_frame.h"
#include "include/cef_request_context.h"

class CefBrowserHost;
class CefClient;

// A browser: one page in one window. The engine hands out a fresh object
// for every callback, so identity is IsSame, never pointer equality.
class CefBrowser : public virtual CefBase {
 public:
  // Only valid in the browser process.
  virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
  virtual int GetIdentifier() = 0;
  virtual bool IsSame(CefRefPtr<CefBrowser> that) = 0;
  virtual bool IsPopup() = 0;
  virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
};

// The browser-process side of a browser: its window and its client.
class CefBrowserHost : public virtual CefBase {
 public:
  // Asks for a new browser in a new window. Returns at once; the browser is
  // reported later, on the UI thread, through the client's life-span
  // handler. A null request context means the global one.
  static bool CreateBrowser(const CefWindowInfo& window_info,
                            CefRefPtr<CefClient> client,
                            const CefString& url,
                            const CefBrowserSettings& settings,
                            CefRefPtr<CefRequestContext> request_context);

  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  // Starts closing the browser as if its window had been asked to close;
  // with |force_close| the page's unload confirmation is skipped.
  virtual void CloseBrowser(bool force_close) = 0;
  // The browser's top-level window, or 0 once it is gone.
  virtual CefWindowHandle GetWindowHandle() = 0;
  virtual CefRefPtr<CefClient> GetClient() = 0;
};

#endif  // CEF_INCLUDE_CEF_BROWSER_H_
