#include "cef/core/close_tracker.h"

#include "cef/core/check.h"

namespace cef_core {

bool CloseTracker::closing_or_closed() const {
  return state_ == CloseState::kClosing || state_ == CloseState::kClosed;
}

void CloseTracker::CloseRequested(bool force) {
  switch (state_) {
    case CloseState::kOpen:
      if (force)
        Finish();
      else
        AskPage(/*timed=*/true);
      return;
    case CloseState::kAskingPage:
      // The page is being asked already; only a forced close overrides it.
      // Someone waits for its answer now.
      if (force) {
        Finish();
      } else {
        timed_ = true;
        UpdateHangTimer();
      }
      return;
    case CloseState::kHeldByClient:
      // The page agreed before; the client is asked again.
      Finish();
      return;
    case CloseState::kAskingClient:
    case CloseState::kClosing:
    case CloseState::kClosed:
      return;
  }
}

void CloseTracker::PageAskedToClose() {
  // Closing itself while it is asked, the page agrees; the engine also
  // reports the end of the request so once the page closed itself.
  if (state_ == CloseState::kAskingPage)
    PageAgreed();
  else if (state_ == CloseState::kOpen)
    AskPage(/*timed=*/false);
  else if (state_ == CloseState::kHeldByClient)
    Finish();
}

void CloseTracker::AskPage(bool timed) {
  stayed_ = false;
  timed_ = timed;
  prompted_ = false;
  state_ = CloseState::kAskingPage;
  UpdateHangTimer();
  steps_.AskPage();
  // The engine lets a page with a dialog up close without asking it again;
  // the dialog is answered so that the page gets there.
  if (open_dialogs_ > 0)
    CancelDialogs();
}

void CloseTracker::PageAgreed() {
  // A page answers only once its own dialogs are gone, a leave-page prompt
  // answered "leave" among them: while one is up, the report is the
  // engine's late end of an earlier request, not this one's answer.
  if (open_dialogs_ > 0)
    return;
  if (state_ == CloseState::kAskingPage) {
    Finish();
    return;
  }
  // With no request being asked, the report answers none. After "stay" it
  // is the engine's own end of the refused request (on a loaded machine it
  // can decide before the answer reaches it), which the user did not want.
  // Otherwise the page left of its own accord and is asked like any close.
  if (state_ == CloseState::kOpen && !stayed_)
    AskPage(/*timed=*/false);
}

void CloseTracker::PageRefused() {
  // A page taken for hung, which the client keeps, may still answer; its
  // "stay" counts as well.
  if (state_ != CloseState::kAskingPage &&
      state_ != CloseState::kHeldByClient) {
    return;
  }
  // "Stay" ends this close request; only a new one asks again.
  state_ = CloseState::kOpen;
  stayed_ = true;
  UpdateHangTimer();
}

bool CloseTracker::waits_for_page() const {
  return state_ == CloseState::kAskingPage && timed_ && !has_open_dialogs();
}

bool CloseTracker::DialogOpened(bool leave_page_prompt) {
  const bool someone_waits = state_ == CloseState::kAskingClient ||
                             closing_or_closed() ||
                             (state_ == CloseState::kAskingPage && timed_);
  if (someone_waits) {
    // The engine's prompt comes once a request; another one is the page's
    // own confirm() with the prompt's words.
    if (!leave_page_prompt || prompted_ || state_ != CloseState::kAskingPage) {
      return false;
    }
    prompted_ = true;
  }
  ++open_dialogs_;
  UpdateHangTimer();
  return true;
}

void CloseTracker::DialogReturned() {
  if (open_dialogs_ > 0)
    --open_dialogs_;
  if (cancelled_dialogs_ > 0)
    --cancelled_dialogs_;
  if (state_ == CloseState::kClosing)
    DestroyOnceDialogsReturned();
  else
    UpdateHangTimer();
}

void CloseTracker::EngineHoldChanged() {
  UpdateHangTimer();
}

void CloseTracker::HangTimeout() {
  hang_timer_running_ = false;
  // A timer that fired just as the page answered or showed a dialog has
  // no say any more.
  if (hang_timer_wanted())
    Finish();
}

void CloseTracker::Shutdown() {
  if (hang_timer_running_) {
    hang_timer_running_ = false;
    steps_.StopHangTimer();
  }
  state_ = CloseState::kClosed;
}

bool CloseTracker::hang_timer_wanted() const {
  return state_ == CloseState::kAskingPage && timed_ && !has_open_dialogs() &&
         !steps_.EngineHeld();
}

void CloseTracker::CancelDialogs() {
  cancelled_dialogs_ = open_dialogs_;
  steps_.CancelDialogs();
  UpdateHangTimer();
}

void CloseTracker::Finish() {
  state_ = CloseState::kAskingClient;
  UpdateHangTimer();
  if (steps_.ClientKeepsOpen()) {
    // A forced close or shutdown may have come while the client decided.
    if (state_ == CloseState::kAskingClient)
      state_ = CloseState::kHeldByClient;
    return;
  }
  if (state_ != CloseState::kAskingClient)
    return;
  state_ = CloseState::kClosing;
  steps_.HideWindow();
  if (open_dialogs_ > 0)
    CancelDialogs();
  DestroyOnceDialogsReturned();
}

void CloseTracker::DestroyOnceDialogsReturned() {
  // The window holds the stack frames of its dialogs; it goes after them.
  if (open_dialogs_ > 0)
    return;
  // Only a close the client let go of destroys the window.
  RAVELUNE_CHECK(state_ == CloseState::kClosing);
  state_ = CloseState::kClosed;
  steps_.DestroyWindow();
}

void CloseTracker::UpdateHangTimer() {
  const bool wanted = hang_timer_wanted();
  if (wanted == hang_timer_running_)
    return;
  hang_timer_running_ = wanted;
  if (wanted)
    steps_.StartHangTimer();
  else
    steps_.StopHangTimer();
}

}  // namespace cef_core
