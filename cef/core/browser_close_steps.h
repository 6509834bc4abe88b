#ifndef CEF_CORE_BROWSER_CLOSE_STEPS_H_
#define CEF_CORE_BROWSER_CLOSE_STEPS_H_

#include "cef/core/browser_view_owner.h"
#include "cef/core/client_side.h"
#include "cef/core/close_tracker.h"

namespace cef_core {

class BrowserRegistry;

// Carries out one browser's close steps: those on the window on its view,
// which take no step once the view is gone, the client's DoClose, and the
// browser's end in the registry. It names its browser to the registry by
// id, as the registry alone holds the browsers.
class BrowserCloseSteps : public CloseTracker::Steps {
 public:
  // The registry outlives every step the tracker takes: the tracker takes
  // none once its browser has ended.
  BrowserCloseSteps(BrowserViewOwner& view,
                    ClientSide& client,
                    BrowserRegistry& registry,
                    int browser_id)
      : view_(view),
        client_(client),
        registry_(registry),
        browser_id_(browser_id) {}

  void AskPage() override;
  void StartHangTimer() override;
  void StopHangTimer() override;
  bool ClientKeepsOpen() override;
  void HideWindow() override;
  void CancelDialogs() override;
  void DestroyWindow() override;
  bool EngineHeld() const override;

 private:
  BrowserViewOwner& view_;
  ClientSide& client_;
  BrowserRegistry& registry_;
  const int browser_id_;
};

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_CLOSE_STEPS_H_
