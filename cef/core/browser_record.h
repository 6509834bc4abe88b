#ifndef CEF_CORE_BROWSER_RECORD_H_
#define CEF_CORE_BROWSER_RECORD_H_

#include <memory>

#include "cef/core/browser_close_steps.h"
#include "cef/core/browser_event_dispatch.h"
#include "cef/core/browser_view.h"
#include "cef/core/close_tracker.h"
#include "include/cef_client.h"

namespace cef_core {

class BrowserRegistry;

// What the core knows of one browser. Wrapper objects handed to the
// application share it, so it outlives the window when they are kept.
struct BrowserRecord : std::enable_shared_from_this<BrowserRecord> {
  BrowserRecord(BrowserRegistry& registry,
                int id,
                bool is_popup,
                CefRefPtr<CefClient> client)
      : registry(&registry),
        id(id),
        is_popup(is_popup),
        client(std::move(client)) {}

  // The registry this browser is in; valid while |view| is there, as the
  // registry outlives every window.
  BrowserRegistry* const registry;
  const int id;
  const bool is_popup;
  // Held from creation until OnBeforeClose has returned.
  CefRefPtr<CefClient> client;
  // What the view reports to; it outlives the view.
  BrowserEventDispatch events{*this};
  // Null until the platform has made the window, and once it is gone.
  std::unique_ptr<BrowserView> view;
  BrowserCloseSteps close_steps{*this};
  CloseTracker close{close_steps};
};

using BrowserRecordPtr = std::shared_ptr<BrowserRecord>;

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_RECORD_H_
