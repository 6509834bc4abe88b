// Drives the real runtime through the engine API in orders the shell itself
// never uses, so the end-to-end tests can check that each one ends cleanly.
// The scenario is named by RAVELUNE_PROBE; the exit code is 0 when the
// run got through it.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/cef_display_handler.h"
#include "include/cef_life_span_handler.h"
#include "include/cef_load_handler.h"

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

// Writes what the client hears of its one browser's loads, address and
// title, one line each on standard output, and ends the loop once the
// browser has closed.
class ListeningClient : public CefClient,
                        public CefDisplayHandler,
                        public CefLifeSpanHandler,
                        public CefLoadHandler {
 public:
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }

  void OnAddressChange(CefRefPtr<CefBrowser>,
                       CefRefPtr<CefFrame>,
                       const CefString& url) override {
    Say("address " + url.ToString());
  }
  void OnTitleChange(CefRefPtr<CefBrowser>, const CefString& title) override {
    Say("title " + title.ToString());
  }
  void OnLoadingStateChange(CefRefPtr<CefBrowser>,
                            bool is_loading,
                            bool,
                            bool) override {
    Say(is_loading ? "loading" : "loaded");
  }
  void OnLoadStart(CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>) override {
    Say("load start");
  }
  void OnLoadEnd(CefRefPtr<CefBrowser>,
                 CefRefPtr<CefFrame>,
                 int http_status_code) override {
    Say("load end " + std::to_string(http_status_code));
  }
  void OnLoadError(CefRefPtr<CefBrowser>,
                   CefRefPtr<CefFrame>,
                   ErrorCode error_code,
                   const CefString&,
                   const CefString& failed_url) override {
    Say("load error " + std::to_string(error_code) + " " +
        failed_url.ToString());
  }
  void OnBeforeClose(CefRefPtr<CefBrowser>) override { CefQuitMessageLoop(); }

 private:
  static void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }

  IMPLEMENT_REFCOUNTING(ListeningClient);
};

// One browser on RAVELUNE_PROBE_URL, told to a client that listens, until
// it is closed.
int ListenToLoads(const CefMainArgs& args) {
  const char* url = std::getenv("RAVELUNE_PROBE_URL");
  if (!url || !Start(args))
    return 2;
  CefWindowInfo window_info;
  CefBrowserHost::CreateBrowser(window_info, new ListeningClient(), url,
                                CefBrowserSettings(), nullptr);
  CefRunMessageLoop();
  CefShutdown();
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
  if (!std::strcmp(scenario, "listen-to-loads"))
    return ListenToLoads(args);
  return 1;
}
