// Drives the real runtime through the engine API in orders the shell itself
// never uses, so the end-to-end tests can check that each one ends cleanly.
// The scenario is named by RAVELUNE_PROBE; the exit code is 0 when the
// run got through it.

#include <cstdlib>
#include <cstring>

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_life_span_handler.h"

namespace {

// Keeps the first browser it is told about and ends the loop.
class KeepingClient : public CefClient, public CefLifeSpanHandler {
 public:
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }

  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    browser_ = browser;
    CefQuitMessageLoop();
  }

  CefRefPtr<CefBrowser> browser() const { return browser_; }

 private:
  CefRefPtr<CefBrowser> browser_;

  IMPLEMENT_REFCOUNTING(KeepingClient);
};

bool Start(const CefMainArgs& args) {
  CefSettings settings;
  settings.no_sandbox = 1;
  return CefInitialize(args, settings, nullptr, nullptr);
}

// A quit asked for before the loop runs makes the loop return at once.
int QuitBeforeRun(const CefMainArgs& args) {
  if (!Start(args))
    return 2;
  CefQuitMessageLoop();
  CefRunMessageLoop();
  CefShutdown();
  return 0;
}

// A browser kept past shutdown may still be asked to close.
int CloseAfterShutdown(const CefMainArgs& args, bool force_close) {
  if (!Start(args))
    return 2;
  CefRefPtr<KeepingClient> client(new KeepingClient());
  CefWindowInfo window_info;
  CefBrowserHost::CreateBrowser(window_info, client, "about:blank",
                                CefBrowserSettings(), nullptr);
  CefRunMessageLoop();
  CefRefPtr<CefBrowser> browser = client->browser();
  CefShutdown();
  if (!browser)
    return 3;
  browser->GetHost()->CloseBrowser(force_close);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const CefMainArgs args(argc, argv);
  const int exit_code = CefExecuteProcess(args, nullptr, nullptr);
  if (exit_code >= 0)
    return exit_code;

  const char* scenario = std::getenv("RAVELUNE_PROBE");
  if (!scenario)
    return 1;
  if (!std::strcmp(scenario, "quit-before-run"))
    return QuitBeforeRun(args);
  if (!std::strcmp(scenario, "close-after-shutdown"))
    return CloseAfterShutdown(args, false);
  if (!std::strcmp(scenario, "force-close-after-shutdown"))
    return CloseAfterShutdown(args, true);
  return 1;
}
