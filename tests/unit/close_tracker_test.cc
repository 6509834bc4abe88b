#include "cef/core/close_tracker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace ravelune_test {
namespace {

using cef_core::CloseState;
using cef_core::CloseTracker;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records each step in order and answers DoClose as scripted.
class RecordingSteps : public CloseTracker::Steps {
 public:
  void AskPage() override { steps.push_back("AskPage"); }
  void StartHangTimer() override { steps.push_back("StartHangTimer"); }
  void StopHangTimer() override { steps.push_back("StopHangTimer"); }
  bool ClientKeepsOpen() override {
    steps.push_back("ClientKeepsOpen");
    if (during_do_close)
      during_do_close();
    return client_keeps_open;
  }
  void HideWindow() override { steps.push_back("HideWindow"); }
  void CancelDialogs() override { steps.push_back("CancelDialogs"); }
  void DestroyWindow() override { steps.push_back("DestroyWindow"); }
  bool EngineHeld() const override { return engine_held; }

  // Swapping empties the record, so the next expectation sees just the steps since this call.
  // ElementsAre compares the whole list, and older steps would make it fail.
  std::vector<std::string> TakeSteps() {
    std::vector<std::string> taken;
    taken.swap(steps);
    return taken;
  }

  // Counts among the steps not yet taken; a TakeSteps before it brings the count back to zero.
  int CountOf(const std::string& step) const {
    return static_cast<int>(std::count(steps.begin(), steps.end(), step));
  }

  std::vector<std::string> steps;
  // With the defaults a close goes straight through: the client lets go and no dialog holds the
  // engine.
  bool client_keeps_open = false;
  bool engine_held = false;
  // Empty unless a test sets it, and calling an empty std::function throws, hence the check before
  // the call.
  std::function<void()> during_do_close;
};

class CloseTrackerTest : public ::testing::Test {
 protected:
  // Brings the tracker to "asking the page" and forgets the steps so far.
  void AskThePage() {
    // The argument says whether the close is forced. A forced one would skip the page and not stop
    // in kAskingPage.
    tracker_.CloseRequested(false);
    // A failed ASSERT returns from this helper alone; the calling test still runs on, with the
    // steps not cleared.
    ASSERT_EQ(tracker_.state(), CloseState::kAskingPage);
    steps_.TakeSteps();
  }

  // A close request that the page answers with its leave-page prompt,
  // answered "stay".
  void UserChoosesToStay() {
    AskThePage();
    tracker_.DialogOpened(true);
    tracker_.PageRefused();
    tracker_.DialogReturned();
  }

  RecordingSteps steps_;
  // Declared after steps_ because it is built on it: members are created in this order and
  // destroyed in reverse, so the recorder outlives the tracker.
  CloseTracker tracker_{steps_};
};

TEST_F(CloseTrackerTest, AClosePageThatAgreesGoesThroughClientToClosed) {
  tracker_.CloseRequested(false);
  EXPECT_EQ(tracker_.state(), CloseState::kAskingPage);
  tracker_.PageAgreed();

  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
  // The timer runs before the page is asked and stops before the client is asked. The window is
  // hidden first and destroyed last.
  EXPECT_THAT(steps_.TakeSteps(),
              ElementsAre("StartHangTimer", "AskPage", "StopHangTimer",
                          "ClientKeepsOpen", "HideWindow", "DestroyWindow"));
}

TEST_F(CloseTrackerTest, StayEndsTheRequestAndNothingClosesLater) {
  UserChoosesToStay();

  EXPECT_EQ(tracker_.state(), CloseState::kOpen);
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StopHangTimer"));
  // A timer that fired regardless, late, changes nothing.
  tracker_.HangTimeout();
  EXPECT_EQ(tracker_.state(), CloseState::kOpen);
  EXPECT_THAT(steps_.TakeSteps(), IsEmpty());
}

// On a loaded machine the engine can end the refused request itself,
// however late, after the user chose to stay: that answers no request, and
// the page stays. Only a new request asks it again.
TEST_F(CloseTrackerTest, TheEnginesLateEndAfterStayIsNoAnswer) {
  UserChoosesToStay();
  steps_.TakeSteps();

  tracker_.PageAgreed();
  tracker_.HangTimeout();
  EXPECT_EQ(tracker_.state(), CloseState::kOpen);
  EXPECT_THAT(steps_.TakeSteps(), IsEmpty());

  tracker_.CloseRequested(false);
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StartHangTimer", "AskPage"));
  tracker_.PageAgreed();
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
}

// A page that hangs right after "stay" still goes on the next close,
// through the hang timer.
TEST_F(CloseTrackerTest, ARequestAfterStayIsTimed) {
  UserChoosesToStay();
  steps_.TakeSteps();

  tracker_.CloseRequested(false);
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StartHangTimer", "AskPage"));
  tracker_.HangTimeout();
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
}

TEST_F(CloseTrackerTest, ALaterRequestAfterStayAsksThePageAgain) {
  UserChoosesToStay();
  steps_.TakeSteps();

  tracker_.CloseRequested(false);

  EXPECT_EQ(tracker_.state(), CloseState::kAskingPage);
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StartHangTimer", "AskPage"));
}

TEST_F(CloseTrackerTest, LeaveRestartsTheHangTimerUntilThePageAgrees) {
  AskThePage();
  tracker_.DialogOpened(true);
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StopHangTimer"));
  // The user's time to decide is not counted against the page.
  tracker_.HangTimeout();
  EXPECT_EQ(tracker_.state(), CloseState::kAskingPage);

  tracker_.DialogReturned();
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StartHangTimer"));
  tracker_.PageAgreed();
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
}

TEST_F(CloseTrackerTest, AHungPageIsClosedWhenTheTimerRunsOut) {
  AskThePage();
  tracker_.HangTimeout();

  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
  // No StopHangTimer here, since the timer has already run out; a page that agrees in time puts
  // that step in front.
  EXPECT_THAT(steps_.TakeSteps(),
              ElementsAre("ClientKeepsOpen", "HideWindow", "DestroyWindow"));
}

TEST_F(CloseTrackerTest, TheHangTimerHasNoSayOutsideAnUnansweredRequest) {
  tracker_.HangTimeout();
  EXPECT_EQ(tracker_.state(), CloseState::kOpen);
  EXPECT_THAT(steps_.TakeSteps(), IsEmpty());
}

// Another page's dialog holds the engine: this page cannot answer, which
// does not make it hung.
TEST_F(CloseTrackerTest, NoPageIsTimedWhileAnyDialogHoldsTheEngine) {
  // EngineHoldChanged carries no value and the tracker asks EngineHeld, so the flag has to be set
  // before the call.
  steps_.engine_held = true;
  tracker_.EngineHoldChanged();
  tracker_.CloseRequested(false);
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("AskPage"));
  tracker_.HangTimeout();
  EXPECT_EQ(tracker_.state(), CloseState::kAskingPage);

  // One of two dialogs came back: the engine is still held.
  tracker_.EngineHoldChanged();
  EXPECT_THAT(steps_.TakeSteps(), IsEmpty());
  steps_.engine_held = false;
  tracker_.EngineHoldChanged();
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StartHangTimer"));
  tracker_.PageAgreed();
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
}

TEST_F(CloseTrackerTest, ATimerRunningWhenTheEngineIsHeldStops) {
  AskThePage();
  // The request stays open throughout the hold: the timer stops and starts again, but the page is
  // not asked a second time.
  steps_.engine_held = true;
  tracker_.EngineHoldChanged();
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StopHangTimer"));
  steps_.engine_held = false;
  tracker_.EngineHoldChanged();
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StartHangTimer"));
}

// The user closes a window whose page shows a dialog: the dialog is
// answered and the page asked; the window goes after the dialog returned.
TEST_F(CloseTrackerTest, ARequestWhileTheOwnDialogIsUpCancelsIt) {
  tracker_.DialogOpened(false);
  steps_.engine_held = true;
  tracker_.EngineHoldChanged();
  tracker_.CloseRequested(false);
  EXPECT_EQ(tracker_.state(), CloseState::kAskingPage);
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("AskPage", "CancelDialogs"));

  // The page answers once its dialog is out of the way.
  tracker_.PageAgreed();
  EXPECT_EQ(tracker_.state(), CloseState::kAskingPage);
  steps_.engine_held = false;
  tracker_.EngineHoldChanged();
  tracker_.DialogReturned();
  tracker_.PageAgreed();
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
  EXPECT_THAT(steps_.TakeSteps(),
              ElementsAre("StartHangTimer", "StopHangTimer", "ClientKeepsOpen",
                          "HideWindow", "DestroyWindow"));
}

TEST_F(CloseTrackerTest, RepeatedRequestsWhileAskingAskOnce) {
  AskThePage();
  // The repeats do not restart the timer either, so an impatient user does not lengthen the wait
  // for a hung page.
  tracker_.CloseRequested(false);
  tracker_.CloseRequested(false);
  EXPECT_EQ(tracker_.state(), CloseState::kAskingPage);
  EXPECT_THAT(steps_.TakeSteps(), IsEmpty());
}

TEST_F(CloseTrackerTest, AForcedCloseSkipsThePage) {
  // kClosed is final, so both passes need a tracker and recorder of their own; those of the
  // fixture stay unused.
  for (bool asking_first : {false, true}) {
    SCOPED_TRACE(asking_first);
    RecordingSteps steps;
    CloseTracker tracker(steps);
    if (asking_first)
      tracker.CloseRequested(false);
    steps.TakeSteps();

    tracker.CloseRequested(true);

    EXPECT_EQ(tracker.state(), CloseState::kClosed);
    std::vector<std::string> expected = {"ClientKeepsOpen", "HideWindow",
                                         "DestroyWindow"};
    // A timer runs just in the pass that asked the page first, so that pass expects four steps and
    // the other three.
    if (asking_first)
      expected.insert(expected.begin(), "StopHangTimer");
    EXPECT_EQ(steps.TakeSteps(), expected);
  }
}

// Closing itself, the page is asked like any request, so its unload
// handlers run while it is whole.
// A page that left of its own accord, with no request asked and no "stay"
// given, is asked like any close.
// A page that closes itself is asked like any close, so its unload
// handlers run while it is whole; nobody waits for its answer, so no hang
// timer runs until the user asks too. The engine's end of that request
// comes as the page's own close again.
TEST_F(CloseTrackerTest, APageClosingItselfIsAskedWithoutATimer) {
  for (bool closed_by_its_script : {true, false}) {
    SCOPED_TRACE(closed_by_its_script);
    RecordingSteps steps;
    CloseTracker tracker(steps);
    if (closed_by_its_script)
      tracker.PageAskedToClose();
    else
      tracker.PageAgreed();
    EXPECT_EQ(tracker.state(), CloseState::kAskingPage);
    EXPECT_THAT(steps.TakeSteps(), ElementsAre("AskPage"));
    tracker.HangTimeout();
    EXPECT_EQ(tracker.state(), CloseState::kAskingPage);

    tracker.CloseRequested(false);
    EXPECT_THAT(steps.TakeSteps(), ElementsAre("StartHangTimer"));
    tracker.PageAskedToClose();
    EXPECT_EQ(tracker.state(), CloseState::kClosed);
    EXPECT_THAT(steps.TakeSteps(),
                ElementsAre("StopHangTimer", "ClientKeepsOpen", "HideWindow",
                            "DestroyWindow"));
  }
}

// The engine's late end of a refused request can come while the page asks
// the user about a newer one: only the user's answer decides.
TEST_F(CloseTrackerTest, AnEndReportedWhileAPromptIsUpIsNoAnswer) {
  UserChoosesToStay();
  AskThePage();
  tracker_.DialogOpened(true);
  tracker_.PageAgreed();
  EXPECT_EQ(tracker_.state(), CloseState::kAskingPage);
  tracker_.PageRefused();
  tracker_.DialogReturned();
  EXPECT_EQ(tracker_.state(), CloseState::kOpen);
  EXPECT_EQ(steps_.CountOf("DestroyWindow"), 0);
}

TEST_F(CloseTrackerTest, AClientKeepingTheBrowserIsAskedAgainOnTheNextClose) {
  steps_.client_keeps_open = true;
  AskThePage();
  tracker_.PageAgreed();
  EXPECT_EQ(tracker_.state(), CloseState::kHeldByClient);
  EXPECT_THAT(steps_.TakeSteps(),
              ElementsAre("StopHangTimer", "ClientKeepsOpen"));
  // Nothing more of the page: it agreed already.
  tracker_.PageAgreed();
  tracker_.HangTimeout();
  EXPECT_EQ(tracker_.state(), CloseState::kHeldByClient);

  // The page's agreement still counts, so even an unforced request goes straight to the client,
  // with no AskPage and no timer.
  steps_.client_keeps_open = false;
  tracker_.CloseRequested(false);
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
  EXPECT_THAT(steps_.TakeSteps(),
              ElementsAre("ClientKeepsOpen", "HideWindow", "DestroyWindow"));
}

// Taken for hung, the page still showed its prompt and the user stayed:
// the client's next close asks the page again rather than ending it.
TEST_F(CloseTrackerTest, AStayAfterTheClientKeptAHungPageCounts) {
  steps_.client_keeps_open = true;
  AskThePage();
  tracker_.HangTimeout();
  EXPECT_EQ(tracker_.state(), CloseState::kHeldByClient);
  tracker_.DialogOpened(true);
  tracker_.PageRefused();
  tracker_.DialogReturned();
  EXPECT_EQ(tracker_.state(), CloseState::kOpen);
  steps_.TakeSteps();

  steps_.client_keeps_open = false;
  tracker_.CloseRequested(false);
  EXPECT_EQ(tracker_.state(), CloseState::kAskingPage);
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StartHangTimer", "AskPage"));
}

TEST_F(CloseTrackerTest, RequestsWhileTheClientDecidesAreIgnored) {
  steps_.during_do_close = [this] {
    tracker_.CloseRequested(true);
    tracker_.PageAgreed();
    EXPECT_EQ(tracker_.state(), CloseState::kAskingClient);
  };
  tracker_.CloseRequested(true);
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
  EXPECT_EQ(steps_.CountOf("ClientKeepsOpen"), 1);
}

// The client shut the runtime down, or the window went, from its DoClose:
// whatever DoClose answers, the browser is gone already and nothing more is
// done to it.
TEST_F(CloseTrackerTest, ABrowserEndedWhileTheClientDecidesIsLeftAlone) {
  for (bool client_keeps_open : {false, true}) {
    SCOPED_TRACE(client_keeps_open);
    RecordingSteps steps;
    CloseTracker tracker(steps);
    steps.client_keeps_open = client_keeps_open;
    steps.during_do_close = [&tracker] { tracker.Shutdown(); };

    tracker.CloseRequested(true);

    EXPECT_EQ(tracker.state(), CloseState::kClosed);
    EXPECT_THAT(steps.TakeSteps(), ElementsAre("ClientKeepsOpen"));
  }
}

// A page showing dialog after dialog while the user waits for its close:
// each new one is answered unseen and the hang timer runs on, as in
// Chromium, so the window goes within the hang bound.
TEST_F(CloseTrackerTest, APageLoopingDialogsCannotHoldItsClose) {
  tracker_.DialogOpened(false);
  tracker_.CloseRequested(false);
  // The cancelled dialog holds nothing any more.
  EXPECT_THAT(steps_.TakeSteps(),
              ElementsAre("AskPage", "CancelDialogs", "StartHangTimer"));
  EXPECT_FALSE(tracker_.has_open_dialogs());
  EXPECT_TRUE(tracker_.waits_for_page());
  tracker_.DialogReturned();

  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(tracker_.DialogOpened(false)) << i;
  EXPECT_THAT(steps_.TakeSteps(), IsEmpty());
  tracker_.HangTimeout();
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
  EXPECT_THAT(steps_.TakeSteps(),
              ElementsAre("ClientKeepsOpen", "HideWindow", "DestroyWindow"));
  EXPECT_FALSE(tracker_.DialogOpened(false));
}

// Which dialogs a page may show, by where its close is: the leave-page
// prompt once a request, and the page's own only where nobody waits.
TEST_F(CloseTrackerTest, DialogsShownByTheStateOfTheClose) {
  struct Case {
    const char* name;
    std::function<void(CloseTracker&)> reach;
    bool alert_shown;
    bool prompt_shown;
  } cases[] = {
      {"open", [](CloseTracker&) {}, true, true},
      {"asked by the user", [](CloseTracker& t) { t.CloseRequested(false); },
       false, true},
      {"closing itself", [](CloseTracker& t) { t.PageAskedToClose(); }, true,
       true},
      {"after stay",
       [](CloseTracker& t) {
         t.CloseRequested(false);
         t.DialogOpened(true);
         t.PageRefused();
         t.DialogReturned();
       },
       true, true},
      {"held by the client",
       [](CloseTracker& t) {
         t.CloseRequested(false);
         t.PageAgreed();
       },
       true, true},
  };
  for (const Case& c : cases) {
    for (bool prompt : {false, true}) {
      RecordingSteps steps;
      steps.client_keeps_open = true;
      CloseTracker tracker(steps);
      c.reach(tracker);
      EXPECT_EQ(tracker.DialogOpened(prompt),
                prompt ? c.prompt_shown : c.alert_shown)
          << c.name << (prompt ? ", leave-page prompt" : ", alert");
    }
  }
}

// The page's confirm() in the leave-page prompt's words, again and again,
// is the prompt only the first time in a request.
TEST_F(CloseTrackerTest, OneLeavePagePromptARequest) {
  AskThePage();
  EXPECT_TRUE(tracker_.DialogOpened(true));
  tracker_.DialogReturned();
  EXPECT_FALSE(tracker_.DialogOpened(true));
  EXPECT_FALSE(tracker_.DialogOpened(false));
  EXPECT_EQ(tracker_.state(), CloseState::kAskingPage);
  EXPECT_THAT(steps_.TakeSteps(),
              ElementsAre("StopHangTimer", "StartHangTimer"));
}

TEST_F(CloseTrackerTest, AWindowWithDialogsGoesOnlyOnceTheyHaveReturned) {
  tracker_.DialogOpened(false);
  tracker_.DialogOpened(false);
  tracker_.CloseRequested(true);
  EXPECT_EQ(tracker_.state(), CloseState::kClosing);
  EXPECT_THAT(steps_.TakeSteps(),
              ElementsAre("ClientKeepsOpen", "HideWindow", "CancelDialogs"));

  // A leave-page prompt cancelled by the close is no "stay".
  tracker_.PageRefused();
  tracker_.DialogReturned();
  EXPECT_EQ(tracker_.state(), CloseState::kClosing);
  EXPECT_THAT(steps_.TakeSteps(), IsEmpty());
  tracker_.DialogReturned();
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("DestroyWindow"));
}

TEST_F(CloseTrackerTest, NothingHappensAfterClosed) {
  tracker_.CloseRequested(true);
  steps_.TakeSteps();
  tracker_.CloseRequested(false);
  tracker_.CloseRequested(true);
  tracker_.PageAgreed();
  tracker_.PageRefused();
  tracker_.HangTimeout();
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
  EXPECT_THAT(steps_.TakeSteps(), IsEmpty());
}

TEST_F(CloseTrackerTest, ShutdownClosesWithoutCallbacks) {
  AskThePage();
  // Stops the running timer but neither asks the client nor hides or destroys the window.
  tracker_.Shutdown();
  EXPECT_EQ(tracker_.state(), CloseState::kClosed);
  EXPECT_THAT(steps_.TakeSteps(), ElementsAre("StopHangTimer"));
  tracker_.HangTimeout();
  tracker_.CloseRequested(true);
  EXPECT_THAT(steps_.TakeSteps(), IsEmpty());
}

}  // namespace
}  // namespace ravelune_test
