#include "cef/core/browser_registry.h"

#include <algorithm>
#include <utility>

#include "cef/core/backend.h"
#include "cef/core/browser_wrappers.h"
#include "cef/core/check.h"

namespace cef_core {

namespace {

CefRefPtr<CefLifeSpanHandler> LifeSpanHandlerOf(
    const CefRefPtr<CefClient>& client) {
  return client ? client->GetLifeSpanHandler() : nullptr;
}

}  // namespace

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
  record->view = backend_.CreateView(record->events, params);
  if (!record->view) {
    Forget(record);
    record->client = nullptr;
    return nullptr;
  }
  record->view->Show();
  if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(record->client))
    handler->OnAfterCreated(WrapBrowser(record));
  return record;
}

void BrowserRegistry::Forget(const BrowserRecordPtr& record) {
  live_.erase(std::remove(live_.begin(), live_.end(), record), live_.end());
}

void BrowserRegistry::Create(const CefWindowInfo& window_info,
                             CefRefPtr<CefClient> client,
                             const std::string& url,
                             const CefBrowserSettings& settings) {
  ViewParams params;
  params.window_info = window_info;
  params.settings = settings;
  BrowserRecordPtr record = Open(std::move(client), params);
  // The client may have closed the browser from OnAfterCreated.
  if (record && record->view)
    record->view->Navigate(url);
}

void BrowserRegistry::OpenPopup(const BrowserRecordPtr& opener,
                                PopupRequest& request) {
  // A page being closed opens nothing more.
  if (opener->close.closing_or_closed())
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
  CefRefPtr<CefClient> client = opener->client;
  bool no_javascript_access = false;
  if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(client)) {
    if (handler->OnBeforePopup(
            WrapBrowser(opener), WrapMainFrame(opener), request.target_url,
            CefString(), request.disposition, request.user_gesture, features,
            window_info, client, params.settings, &no_javascript_access)) {
      return;
    }
  }
  Open(std::move(client), params);
}

void BrowserRegistry::Destroy(const BrowserRecordPtr& record) {
  // A browser goes once: a second OnBeforeClose would end the client's run
  // while other windows are still open.
  RAVELUNE_CHECK(std::find(live_.begin(), live_.end(), record) != live_.end());
  record->view.reset();
  Forget(record);
  if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(record->client))
    handler->OnBeforeClose(WrapBrowser(record));
  record->client = nullptr;
}

bool BrowserRegistry::has_open_dialogs() const {
  return std::any_of(live_.begin(), live_.end(),
                     [](const BrowserRecordPtr& record) {
                       return record->close.has_open_dialogs();
                     });
}

bool BrowserRegistry::DialogOpened(const BrowserRecordPtr& record,
                                   bool leave_page_prompt) {
  // While a close waits for a page's answer, no other page's new dialog
  // holds the engine that answer needs: a page showing dialog after dialog
  // cannot keep another window open.
  const bool close_waits = std::any_of(
      live_.begin(), live_.end(), [&record](const BrowserRecordPtr& browser) {
        return browser != record && browser->close.waits_for_page();
      });
  if (close_waits && !leave_page_prompt)
    return false;
  if (!record->close.DialogOpened(leave_page_prompt))
    return false;
  for (const BrowserRecordPtr& browser : live_)
    browser->close.EngineHoldChanged();
  return true;
}

void BrowserRegistry::DialogReturned(const BrowserRecordPtr& record) {
  // A copy: the first step may take |record| off the list.
  const std::vector<BrowserRecordPtr> browsers = live_;
  record->close.DialogReturned();
  for (const BrowserRecordPtr& browser : browsers)
    browser->close.EngineHoldChanged();
}

bool BrowserRegistry::Shutdown() {
  const bool any_open = !live_.empty();
  for (const BrowserRecordPtr& record : live_) {
    record->close.Shutdown();
    record->view.reset();
    record->client = nullptr;
  }
  live_.clear();
  return any_open;
}

}  // namespace cef_core
