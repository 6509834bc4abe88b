#ifndef CEF_CORE_BROWSER_REGISTRY_H_
#define CEF_CORE_BROWSER_REGISTRY_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cef/core/browser_record.h"
#include "include/cef_client.h"

namespace cef_core {

class Backend;
struct ViewParams;

// The ways a browser ends, each through BrowserRegistry::End.
enum class BrowserEnd {
  // Its close went through: the client let it go.
  kClosed,
  // Its window went without the core asking.
  kWindowGone,
  // Its view could not be made.
  kFailedStart,
  // The run ended with it still open.
  kShutdown,
};

// The browsers of the run, from their creation to OnBeforeClose: makes
// them through the backend, tells the client of their birth and death, and
// tells every browser when a page dialog holds or releases the engine.
// Lives on the UI thread, from CefInitialize to CefShutdown.
class BrowserRegistry {
 public:
  explicit BrowserRegistry(Backend& backend) : backend_(backend) {}
  BrowserRegistry(const BrowserRegistry&) = delete;
  BrowserRegistry& operator=(const BrowserRegistry&) = delete;

  // Runs |task| on the UI thread once control is back in the event loop.
  void Post(std::function<void()> task);

  // Whether every browser made so far has closed.
  bool empty() const { return live_.empty(); }

  // Makes a top-level browser showing |url| and tells its client.
  void Create(const CefWindowInfo& window_info,
              CefRefPtr<CefClient> client,
              const std::string& url,
              const CefBrowserSettings& settings);

  // Asks the opener's client about a pop-up; unless it cancels, makes the
  // pop-up's window for |request| and tells the client.
  void OpenPopup(const BrowserRecordPtr& opener, PopupRequest& request);

  // Browser |id|, which its parts ask for only while it is live: between
  // its creation and its end.
  BrowserRecordPtr Live(int id) const;

  // The one end of every browser, however it ends: its close is over, its
  // view and window are destroyed, then a browser the client heard of
  // through a close or its window's end is told (OnBeforeClose), and the
  // client is let go.
  void End(const BrowserRecordPtr& record, BrowserEnd how);

  // A dialog of |record|'s page goes up (false: it is answered unseen), or
  // returned its answer to the engine. While it is up it holds the engine
  // for every browser.
  bool DialogOpened(const BrowserRecordPtr& record, bool leave_page_prompt);
  void DialogReturned(const BrowserRecordPtr& record);
  // Whether a dialog of any browser is up; each browser's close tracker
  // keeps the count of its own.
  bool has_open_dialogs() const;
  // Whether the leave-page prompt of a close being asked is up in any
  // browser.
  bool any_leave_page_prompt() const;

  // Asks every browser open now for a close, as a client's CloseBrowser
  // does; |force| skips the pages.
  void CloseEvery(bool force);

  // The run ends: browsers still open go without callbacks, and their
  // clients are released so that nothing outlives the engine. True when
  // any browser was still open.
  bool Shutdown();

 private:
  // Makes a browser and its view through the backend, shows it and tells
  // its client; null when the view cannot be made.
  BrowserRecordPtr Open(CefRefPtr<CefClient> client, ViewParams& params);

  Backend& backend_;
  std::vector<BrowserRecordPtr> live_;
  int next_browser_id_ = 1;
};

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_REGISTRY_H_
