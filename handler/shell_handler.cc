#include "handler/shell_handler.h"

#include <string>

#include "handler/load_error_page.h"
#include "include/cef_app.h"

CefRefPtr<CefDisplayHandler> ShellHandler::GetDisplayHandler() {
  return this;
}

CefRefPtr<CefLifeSpanHandler> ShellHandler::GetLifeSpanHandler() {
  return this;
}

CefRefPtr<CefLoadHandler> ShellHandler::GetLoadHandler() {
  return this;
}

void ShellHandler::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  browser_list.push_back(browser);
}

bool ShellHandler::DoClose(CefRefPtr<CefBrowser> browser) {
  // Let the engine close the window; OnBeforeClose follows.
  return false;
}

void ShellHandler::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  // The object handed in here is not the one stored at creation, so only
  // IsSame can match them.
  for (auto it = browser_list.begin(); it != browser_list.end(); ++it) {
    if ((*it)->IsSame(browser)) {
      browser_list.erase(it);
      break;
    }
  }
  if (browser_list.empty())
    CefQuitMessageLoop();
}

void ShellHandler::OnLoadError(CefRefPtr<CefBrowser> browser,
                               CefRefPtr<CefFrame> frame,
                               ErrorCode error_code,
                               const CefString& error_text,
                               const CefString& failed_url) {
  // An aborted load was stopped on purpose; leave the frame as it is.
  if (error_code == ERR_ABORTED)
    return;

  const std::string page = BuildLoadErrorPage(
      failed_url.ToString(), error_text.ToString(), error_code);
  frame->LoadString(page, failed_url);
}
