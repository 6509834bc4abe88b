#ifndef CEF_CORE_CLOSE_TRACKER_H_
#define CEF_CORE_CLOSE_TRACKER_H_

namespace cef_core {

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
//
// The rules it keeps, whatever order the engine reports in:
// - a page whose user answered "stay" is not destroyed until a new request
//   comes: the user's, the client's, the page's own window.close() or a
//   forced one;
// - no window is destroyed while one of its dialogs has not returned to
//   the engine;
// - once the engine has answered everything, no request is left waiting.
// (The registry adds: OnBeforeClose once per browser, after its
// OnAfterCreated, and nothing told to the client after it.)
//
// What the views report in an order of their own making, on every engine:
// a dialog's return after its opening, and the answer to a leave-page
// prompt just before the prompt's return. Everything else is the engine's
// and comes in no fixed order: its end of a request (the page agreed, or
// it went on without the user's answer: seen with 6.4 each time the request
// came while another page's dialog held the renderer, and with 6.10 under
// load), the page's own window.close(), the hang timer, other pages'
// dialogs, and the user's and the client's requests, forced or not, and
// shutdown. The close exploration test (close_orders_test.cc) plays all
// of these in every order.
class CloseTracker {
 public:
  // What the core does for the tracker.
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
  bool closing_or_closed() const;
  // A dialog of the page is up and not yet cancelled: one the close
  // cancelled is on its way back, and holds nobody.
  bool has_open_dialogs() const { return open_dialogs_ > cancelled_dialogs_; }
  // The page's leave-page prompt for the request being asked is up.
  bool prompting() const {
    return state_ == CloseState::kAskingPage && prompted_ && has_open_dialogs();
  }
  // The user or the client waits for the page's answer, and no dialog of
  // the page is up.
  bool waits_for_page() const;

  // The user or the client asked for a close; |force| skips the page.
  void CloseRequested(bool force);
  // The page closed itself: outside a request, a request of its own, whose
  // answer nobody waits for, so a page that hangs is not closed unless the
  // user or the client asks too.
  void PageAskedToClose();
  // The engine ended the request the page was handed: the page answered
  // "leave" or had nothing to ask, or the engine went on without waiting.
  void PageAgreed();
  // The page's leave-page prompt was answered "stay".
  void PageRefused();
  // A dialog of the page is going up: false when it is answered unseen
  // instead. As in Chromium, while the user or the client waits for the
  // page's answer, or the window is closing, the page shows no dialog but
  // the one leave-page prompt of each request, so that a page showing
  // dialog after dialog cannot hold its close. A dialog that went up came
  // back with its answer.
  bool DialogOpened(bool leave_page_prompt);
  void DialogReturned();
  // A dialog of any page of the run went up or came back (Steps::EngineHeld
  // tells which).
  void EngineHoldChanged();
  // The page left a close request unanswered for too long.
  void HangTimeout();
  // The browser ends, whatever ended it (at shutdown and when its window
  // went, without callbacks): nothing is asked of the steps any more but to
  // stop a hang timer still running.
  void Shutdown();

 private:
  // Hands a close request to the page; |timed| when the user or the client
  // waits for its answer.
  void AskPage(bool timed);
  void CancelDialogs();
  void Finish();
  void DestroyOnceDialogsReturned();
  // The hang timer runs exactly while the page is being asked for the user
  // or the client and no dialog is up; it starts afresh each time that
  // becomes true.
  void UpdateHangTimer();
  bool hang_timer_wanted() const;

  Steps& steps_;
  CloseState state_ = CloseState::kOpen;
  // Dialogs that went up and have not returned, and how many of them were
  // cancelled: within a window one is up at a time, and a cancelled one
  // returns before any other.
  int open_dialogs_ = 0;
  int cancelled_dialogs_ = 0;
  bool hang_timer_running_ = false;
  // The user answered "stay" and no request came since.
  bool stayed_ = false;
  // The user or the client waits for the page's answer.
  bool timed_ = false;
  // The page showed its leave-page prompt for the request being asked.
  bool prompted_ = false;
};

}  // namespace cef_core

#endif  // CEF_CORE_CLOSE_TRACKER_H_
