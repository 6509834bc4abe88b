#ifndef HANDLER_SHELL_HANDLER_H_
#define HANDLER_SHELL_HANDLER_H_

#include <list>

#include "include/cef_client.h"
#include "include/cef_display_handler.h"
#include "include/cef_life_span_handler.h"
#include "include/cef_load_handler.h"

// The client of every browser of the run, pop-ups included. Keeps the live
// browsers and ends the run when the last one closes; makes the caption
// follow the page title and replaces failed loads with an error page.
class ShellHandler : public CefClient,
                     public CefDisplayHandler,
                     public CefLifeSpanHandler,
                     public CefLoadHandler {
 public:
  ShellHandler() = default;
  ShellHandler(const ShellHandler&) = delete;
  ShellHandler& operator=(const ShellHandler&) = delete;

  // CefClient:
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override;
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override;
  CefRefPtr<CefLoadHandler> GetLoadHandler() override;

  // CefDisplayHandler (one unit per platform):
  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override;

  // CefLifeSpanHandler:
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  // CefLoadHandler:
  void OnLoadError(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame,
                   ErrorCode error_code,
                   const CefString& error_text,
                   const CefString& failed_url) override;

 private:
  ~ShellHandler() override = default;

  // Live browsers, oldest first; each entry holds its own reference.
  std::list<CefRefPtr<CefBrowser>> browser_list;

  IMPLEMENT_REFCOUNTING(ShellHandler);
};

#endif  // HANDLER_SHELL_HANDLER_H_
