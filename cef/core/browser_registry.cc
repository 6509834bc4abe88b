#include "cef/core/browser_registry.h"

#include <algorithm>
#include <utility>

#include "cef/core/backend.h"
#include "cef/core/browser_wrappers.h"
#include "cef/core/check.h"

namespace cef_core {

void BrowserRegistry::Post(std::function<void()> task) {
  backend_.PostTask(std::move(task));
}

BrowserRecordPtr BrowserRegistry::Open(CefRefPtr<CefClient> client,
                                       ViewParams& params) {
  params.browser_id = next_browser_id_++;
  auto record = std::make_shared<BrowserRecord>(
      *this, params.browser_id, /*is_popup=*/params.popup != nullptr,
      std::move(client));
  live_.push_back(record);
  if (!record->view().Make(backend_, record->events(), params)) {
    End(record, BrowserEnd::kFailedStart);
    return nullptr;
  }
  record->view().Call(&BrowserView::Show);
  if (CefRefPtr<CefLifeSpanHandler> handler =
          record->client().LifeSpanHandler())
    handler->OnAfterCreated(WrapBrowser(record));
  return record;
}

BrowserRecordPtr BrowserRegistry::Live(int id) const {
  auto found = std::find_if(
      live_.begin(), live_.end(),
      [id](const BrowserRecordPtr& record) { return record->id() == id; });
  RAVELUNE_CHECK(found != live_.end());
  return *found;
}

void BrowserRegistry::Create(const CefWindowInfo& window_info,
                             CefRefPtr<CefClient> client,
                             const std::string& url,
                             const CefBrowserSettings& settings) {
  ViewParams params;
  params.window_info = window_info;
  params.settings = settings;
  BrowserRecordPtr record = Open(std::move(client), params);
  // The client may have closed the browser from OnAfterCreated, and then
  // nothing is loaded.
  if (record)
    record->view().Call(&BrowserView::Navigate, url);
}

void BrowserRegistry::OpenPopup(const BrowserRecordPtr& opener,
                                PopupRequest& request) {
  // A page being closed opens nothing more.
  if (opener->close().closing_or_closed())
    return;
  ViewParams params;
  params.popup = &request;
  CefWindowInfo& window_info = params.window_info;
  window_info.SetAsPopup(kNullWindowHandle, CefString());
  const CefPopupFeatures& features = request.features;
  if (features.x_set)
    window_info.x = features.x;
  if (features.y_set)
    window_info.y = features.y;
  if (features.width_set)
    window_info.width = features.width;
  if (features.height_set)
    window_info.height = features.height;
  CefRefPtr<CefClient> client = opener->client().client();
  bool no_javascript_access = false;
  if (CefRefPtr<CefLifeSpanHandler> handler =
          opener->client().LifeSpanHandler()) {
    if (handler->OnBeforePopup(
            WrapBrowser(opener), WrapMainFrame(opener), request.target_url,
            CefString(), request.disposition, request.user_gesture, features,
            window_info, client, params.settings, &no_javascript_access)) {
      return;
    }
  }
  Open(std::move(client), params);
}

void BrowserRegistry::End(const BrowserRecordPtr& record, BrowserEnd how) {
  // A browser goes once: a second OnBeforeClose would end the client's run
  // while other windows are still open.
  RAVELUNE_CHECK(std::find(live_.begin(), live_.end(), record) != live_.end());
  // Whatever ended it, its close is over; a hang timer still running is
  // stopped while the view is there to stop it.
  record->close().Shutdown();
  record->view().Destroy();
  live_.erase(std::remove(live_.begin(), live_.end(), record), live_.end());
  const bool told =
      how == BrowserEnd::kClosed || how == BrowserEnd::kWindowGone;
  if (CefRefPtr<CefLifeSpanHandler> handler =
          told ? record->client().LifeSpanHandler() : nullptr) {
    handler->OnBeforeClose(WrapBrowser(record));
  }
  record->client().Release();
}

bool BrowserRegistry::has_open_dialogs() const {
  return std::any_of(live_.begin(), live_.end(),
                     [](const BrowserRecordPtr& record) {
                       return record->close().has_open_dialogs();
                     });
}

bool BrowserRegistry::any_leave_page_prompt() const {
  return std::any_of(live_.begin(), live_.end(),
                     [](const BrowserRecordPtr& record) {
                       return record->close().prompting();
                     });
}

void BrowserRegistry::CloseEvery(bool force) {
  for (const BrowserRecordPtr& record : live_)
    record->events().CloseRequested(force);
}

bool BrowserRegistry::DialogOpened(const BrowserRecordPtr& record,
                                   bool leave_page_prompt) {
  // While a close waits for a page's answer, no other page's new dialog
  // holds the engine that answer needs: a page showing dialog after dialog
  // cannot keep another window open.
  const bool close_waits = std::any_of(
      live_.begin(), live_.end(), [&record](const BrowserRecordPtr& browser) {
        return browser != record && browser->close().waits_for_page();
      });
  if (close_waits && !leave_page_prompt)
    return false;
  if (!record->close().DialogOpened(leave_page_prompt))
    return false;
  for (const BrowserRecordPtr& browser : live_)
    browser->close().EngineHoldChanged();
  return true;
}

void BrowserRegistry::DialogReturned(const BrowserRecordPtr& record) {
  // A copy: the first step may take |record| off the list.
  const std::vector<BrowserRecordPtr> browsers = live_;
  record->close().DialogReturned();
  for (const BrowserRecordPtr& browser : browsers)
    browser->close().EngineHoldChanged();
}

bool BrowserRegistry::Shutdown() {
  const bool any_open = !live_.empty();
  // A copy: each end takes its browser off the list.
  const std::vector<BrowserRecordPtr> browsers = live_;
  for (const BrowserRecordPtr& record : browsers)
    End(record, BrowserEnd::kShutdown);
  return any_open;
}

}  // namespace cef_core
