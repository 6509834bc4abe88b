// An end of the whole run, as the platform reports it for a signal, goes
// to every browser through the close each would get from its client.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cef/core/run_events.h"
#include "include/cef_browser.h"
#include "tests/unit/core_fixture.h"
#include "tests/unit/recording_client.h"

namespace ravelune_test {
namespace {

using ::testing::ElementsAre;

// Two browsers of one client, made once the core has started; the log
// begins after them.
class RunEndTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Start(nullptr);
    client_ = new RecordingClient();
    CreateBrowser(client_, "a.html");
    CreateBrowser(client_, "b.html");
    TakeLog();
  }

  // The log without the hang timers, whose rules are the close tracker's.
  static std::vector<std::string> TakeSteps() {
    std::vector<std::string> steps = TakeLog();
    steps.erase(std::remove_if(steps.begin(), steps.end(),
                               [](const std::string& step) {
                                 return step.find("HangTimer") !=
                                        std::string::npos;
                               }),
                steps.end());
    return steps;
  }

  static cef_core::RunEvents& run() { return *platform().run; }
  static cef_core::BrowserEvents& events(int id) {
    return backend().View(id)->events();
  }

  CefRefPtr<RecordingClient> client_;
};

TEST_F(RunEndTest, AskedEndAsksEveryPageAndStayKeepsItsWindow) {
  run().EndAsked();
  backend().RunPosted();
  EXPECT_THAT(TakeSteps(),
              ElementsAre("view1.RequestPageClose", "view2.RequestPageClose"));

  ASSERT_TRUE(events(1).DialogOpened(true));
  events(1).PageRefusedToClose();
  events(1).DialogReturned();
  events(2).PageAgreedToClose();
  backend().RunPosted();
  EXPECT_THAT(TakeSteps(), ElementsAre("DoClose 2", "view2.Hide",
                                       "view2.destroyed", "OnBeforeClose 2"));
  ASSERT_NE(backend().View(1), nullptr);

  // Asked again, the page that kept its window is asked again.
  run().EndAsked();
  backend().RunPosted();
  EXPECT_THAT(TakeSteps(), ElementsAre("view1.RequestPageClose"));
}

TEST_F(RunEndTest, EndAskedAgainWhileAPromptIsUpClosesWithoutAsking) {
  run().EndAsked();
  backend().RunPosted();
  ASSERT_TRUE(events(1).DialogOpened(true));
  TakeLog();

  run().EndAsked();
  backend().RunPosted();
  events(1).DialogReturned();
  backend().RunPosted();
  EXPECT_THAT(
      TakeSteps(),
      ElementsAre("DoClose 1", "view1.Hide", "view1.CancelDialogs", "DoClose 2",
                  "view2.Hide", "view2.destroyed", "OnBeforeClose 2",
                  "view1.destroyed", "OnBeforeClose 1"));
}

TEST_F(RunEndTest, EndAskedWhileAPagesOwnDialogIsUpAsksThePage) {
  ASSERT_TRUE(events(1).DialogOpened(false));
  TakeLog();

  run().EndAsked();
  backend().RunPosted();
  EXPECT_THAT(TakeSteps(),
              ElementsAre("view1.RequestPageClose", "view1.CancelDialogs",
                          "view2.RequestPageClose"));
}

TEST_F(RunEndTest, OrderedEndClosesEveryWindowWithoutAskingItsPage) {
  ASSERT_TRUE(events(2).DialogOpened(false));
  TakeLog();

  run().EndOrdered();
  backend().RunPosted();
  events(2).DialogReturned();
  backend().RunPosted();
  EXPECT_THAT(
      TakeSteps(),
      ElementsAre("DoClose 1", "view1.Hide", "view1.destroyed",
                  "OnBeforeClose 1", "DoClose 2", "view2.Hide",
                  "view2.CancelDialogs", "view2.destroyed", "OnBeforeClose 2"));
}

}  // namespace
}  // namespace ravelune_test
