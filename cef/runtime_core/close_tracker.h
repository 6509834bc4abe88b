#ifndef CEF_RUNTIME_CORE_CLOSE_TRACKER_H_
#define CEF_RUNTIME_CORE_CLOSE_TRACKER_H_

namespace cef_runtime {

// Where one browser is on its way from open to closed. Every way a browser
// closes goes through here, so a page's answer, the user's dialogs and the
// hang timer cannot contradict each other.
enum class CloseState {
  kOpen,
  // A close request was handed to the page: its unload handlers run and it
  // may ask the user to stay. Its answer has not come yet.
  kAskingPage,
  // The page agreed and the client's DoClose is being asked.
  kAskingClient,
  // DoClose answered true: the client closes the browser itself later.
  kHeldByClient,
  // Decided: the window is hidden and goes once the page's dialogs have
  // returned to the engine.
  kClosing,
  kClosed,
};

// The state of one browser's close and the rules between its states. Knows
// nothing of the toolkit: what it decides is carried out by its Steps.
class CloseTracker {
 public:
  // What the runtime does for the tracker.
  class Steps {
   public:
    virtual ~Steps() = default;
    // Hands the close request to the page; its answer comes back as
    // PageAgreed or PageRefused.
    virtual void AskPage() = 0;
    virtual void StartHangTimer() = 0;
    virtual void StopHangTimer() = 0;
    // The client's DoClose: true when the client closes it itself.
    virtual bool ClientKeepsOpen() = 0;
    virtual void HideWindow() = 0;
    // Answers each dialog the page has open with cancel.
    virtual void CancelDialogs() = 0;
    // Sends the page a message that it answers only after everything the
    // engine sent it before; the answer comes back as StaySettled.
    virtual void SettleStay() = 0;
    // Destroys the window and tells the client (OnBeforeClose).
    virtual void DestroyWindow() = 0;
    // Whether a dialog of any page of the run is up. While one is, the
    // engine answers no page, so none can be taken for hung.
    virtual bool EngineHeld() const = 0;
  };

  explicit CloseTracker(Steps& steps) : steps_(steps) {}
  CloseTracker(const CloseTracker&) = delete;
  CloseTracker& operator=(const CloseTracker&) = delete;

  CloseState state() const { return state_; }
  bool closed() const { return state_ == CloseState::kClosed; }
  bool closing_or_closed() const;
  bool has_open_dialogs() const { return open_dialogs_ > 0; }

  // The user or the client asked for a close; |force| skips the page.
  void CloseRequested(bool force);
  // The page answered "leave", had nothing to ask, or closed itself.
  void PageAgreed();
  // The page's leave-page prompt was answered "stay".
  void PageRefused();
  // Everything the engine did about a refused request has come back.
  void StaySettled();
  // A dialog of the page went up, or came back with its answer.
  void DialogOpened();
  void DialogReturned();
  // A dialog of any page of the run went up or came back (Steps::EngineHeld
  // tells which).
  void EngineHoldChanged();
  // The page left a close request unanswered for too long.
  void HangTimeout();
  // The runtime shuts down: the browser goes without callbacks.
  void Shutdown();

 private:
  void Finish();
  void DestroyOnceDialogsReturned();
  // The hang timer runs exactly while the page is being asked and no
  // dialog is up; it starts afresh each time that becomes true.
  void UpdateHangTimer();
  bool hang_timer_wanted() const;

  Steps& steps_;
  CloseState state_ = CloseState::kOpen;
  int open_dialogs_ = 0;
  bool hang_timer_running_ = false;
  // After "stay", the engine may still report the refused request as a
  // close of its own (it can decide before the answer reaches it, on a
  // loaded machine); such a report is not the page's agreement.
  int stays_settling_ = 0;
};

}  // namespace cef_runtime

#endif  // CEF_RUNTIME_CORE_CLOSE_TRACKER_H_
