#ifndef CEF_CORE_BROWSER_CLOSE_STEPS_H_
#define CEF_CORE_BROWSER_CLOSE_STEPS_H_

#include <functional>
#include <memory>

#include "cef/core/close_tracker.h"

namespace cef_core {

struct BrowserRecord;

// Carries out one browser's close steps on its view and client.
class BrowserCloseSteps : public CloseTracker::Steps {
 public:
  explicit BrowserCloseSteps(BrowserRecord& record) : record_(record) {}

  void AskPage() override;
  void StartHangTimer() override;
  void StopHangTimer() override;
  bool ClientKeepsOpen() override;
  void HideWindow() override;
  void CancelDialogs() override;
  void DestroyWindow() override;
  bool EngineHeld() const override;

 private:
  // The record owns this object.
  BrowserRecord& record_;
};

// Hands |event| to the browser's close tracker once control is back in
// the event loop: a window cannot go from inside its own page's
// notification, its close event or a client's callback. Nothing happens
// once the browser's window is gone.
void PostCloseEvent(const std::shared_ptr<BrowserRecord>& record,
                    std::function<void(CloseTracker&)> event);

}  // namespace cef_core

#endif  // CEF_CORE_BROWSER_CLOSE_STEPS_H_
