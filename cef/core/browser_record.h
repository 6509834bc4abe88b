#ifndef CEF_CORE_BROWSER_RECORD_H_
#define CEF_CORE_BROWSER_RECORD_H_

#include <memory>

#include "cef/core/browser_close_steps.h"
#include "cef/core/browser_event_dispatch.h"
#include "cef/core/browser_view_owner.h"
#include "cef/core/client_side.h"
#include "cef/core/close_tracker.h"
#include "include/cef_client.h"

namespace cef_core {

class BrowserRegistry;

// One browser, from its creation until the registry ends it, in the homes
// of its parts: the client's side, the view's life, the close state, and
// what turns the view's events into the client's and the tracker's. Each
// part is handed the siblings it acts on and nothing holds the record but
// the registry and the wrapper objects handed to the application, which
// share it, so it outlives the window when they are kept.
class BrowserRecord {
 public:
  // |registry| is handed to the parts that ask it while the browser is
  // live; the record itself keeps nothing of it.
  BrowserRecord(BrowserRegistry& registry,
                int id,
                bool is_popup,
                CefRefPtr<CefClient> client)
      : id_(id),
        is_popup_(is_popup),
        client_(std::move(client)),
        close_steps_(view_, client_, registry, id),
        events_(view_, client_, close_, registry, id) {}
  BrowserRecord(const BrowserRecord&) = delete;
  BrowserRecord& operator=(const BrowserRecord&) = delete;

  int id() const { return id_; }
  bool is_popup() const { return is_popup_; }
  ClientSide& client() { return client_; }
  BrowserViewOwner& view() { return view_; }
  CloseTracker& close() { return close_; }
  // What the view reports to; it outlives the view.
  BrowserEventDispatch& events() { return events_; }

 private:
  const int id_;
  const bool is_popup_;
  ClientSide client_;
  BrowserViewOwner view_;
  BrowserCloseSteps close_steps_;
  CloseTracker close_{close_steps_};
  BrowserEventDispatch events_;
};

using BrowserRecordPtr = std::shared_ptr<BrowserRecord>;

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_RECORD_H_
