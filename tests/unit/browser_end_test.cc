// Every way a browser ends destroys its view exactly once, and nothing
// that is called afterwards, through the API or by the platform, reaches
// the destroyed view.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "tests/unit/core_fixture.h"
#include "tests/unit/recording_client.h"

namespace ravelune_test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One parameter of the test below. The log is compared entry by entry and in order, so an extra,
// missing or repeated call fails the test.
struct Way {
  const char* name;
  // Ends browser 1, whose view reports to the events given.
  std::function<void(CefRefPtr<CefBrowser>, cef_core::BrowserEvents&)> end;
  // What the platform and the client were told from the start of the end.
  std::vector<std::string> log;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Way& way, std::ostream* out) {
  *out << way.name;
}

// Runs the work the core has posted to the backend. Shutdown destroys the backend, so the pointer
// is checked and the call does nothing then.
void RunPosted() {
  if (RecordingBackend* backend = RecordingPlatform::Get().backend)
    backend->RunPosted();
}

// Leaves the browser waiting for the page's answer, which accounts for the StartHangTimer and
// RequestPageClose entries at the head of the logs that use it.
void AskThePage(CefRefPtr<CefBrowser>, cef_core::BrowserEvents& events) {
  events.CloseAsked();
  RunPosted();
}

const Way kWays[] = {
    {"ClientForcesTheClose",
     [](CefRefPtr<CefBrowser> browser, cef_core::BrowserEvents&) {
       browser->GetHost()->CloseBrowser(true);
       RunPosted();
     },
     {"DoClose 1", "view1.Hide", "view1.destroyed", "OnBeforeClose 1"}},
    {"PageAgreesToTheUsersClose",
     [](CefRefPtr<CefBrowser> browser, cef_core::BrowserEvents& events) {
       AskThePage(browser, events);
       events.PageAgreedToClose();
       RunPosted();
     },
     {"view1.StartHangTimer", "view1.RequestPageClose", "view1.StopHangTimer",
      "DoClose 1", "view1.Hide", "view1.destroyed", "OnBeforeClose 1"}},
    {"ClosedOnceItsDialogReturned",
     [](CefRefPtr<CefBrowser> browser, cef_core::BrowserEvents& events) {
       // The close is forced while a dialog is open. Posted work runs once before the dialog
       // returns and once after, and the view must still be destroyed a single time, after its
       // dialogs were cancelled.
       events.DialogOpened(false);
       browser->GetHost()->CloseBrowser(true);
       RunPosted();
       events.DialogReturned();
       RunPosted();
     },
     {"DoClose 1", "view1.Hide", "view1.CancelDialogs", "view1.destroyed",
      "OnBeforeClose 1"}},
    {"WindowGoesWhileThePageIsAsked",
     [](CefRefPtr<CefBrowser> browser, cef_core::BrowserEvents& events) {
       // The second WindowGone must add nothing. DoClose is not in the log, as there is no window
       // left for the client to decide about.
       AskThePage(browser, events);
       events.WindowGone();
       events.WindowGone();
       RunPosted();
     },
     {"view1.StartHangTimer", "view1.RequestPageClose", "view1.StopHangTimer",
      "view1.destroyed", "OnBeforeClose 1"}},
    {"WindowGoesAsItsCloseEnds",
     [](CefRefPtr<CefBrowser> browser, cef_core::BrowserEvents& events) {
       // The window goes and a forced close follows before any posted work has run. Both lead to
       // the same end, so the view is destroyed once and DoClose is not called.
       events.WindowGone();
       browser->GetHost()->CloseBrowser(true);
       RunPosted();
     },
     {"view1.destroyed", "OnBeforeClose 1"}},
    {"Shutdown",
     [](CefRefPtr<CefBrowser>, cef_core::BrowserEvents&) { CefShutdown(); },
     {"view1.destroyed", "views destroyed at shutdown", "backend destroyed"}},
    {"ShutdownWhileThePageIsAsked",
     [](CefRefPtr<CefBrowser> browser, cef_core::BrowserEvents& events) {
       // Shutdown still has to stop the hang timer before the view goes. As in the plain shutdown,
       // the client is not told OnBeforeClose.
       AskThePage(browser, events);
       CefShutdown();
     },
     {"view1.StartHangTimer", "view1.RequestPageClose", "view1.StopHangTimer",
      "view1.destroyed", "views destroyed at shutdown", "backend destroyed"}},
};

class BrowserEndTest : public CoreFixtureWithParam<Way> {
 protected:
  void SetUp() override {
    CoreFixtureWithParam<Way>::SetUp();
    Start(nullptr);
    // Drops what starting up logged, so each test sees only its own entries.
    TakeLog();
  }
};

TEST_P(BrowserEndTest, DestroysTheViewOnceAndNothingReachesItAfterwards) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CreateBrowser(client, "a.html");
  CefRefPtr<CefBrowser> browser = client->browsers.back();
  // Fetched while the view exists, because neither the view nor, after a shutdown, the backend can
  // be asked for it later.
  cef_core::BrowserEvents& events = backend().View(1)->events();
  TakeLog();

  GetParam().end(browser, events);
  EXPECT_THAT(TakeLog(), ElementsAreArray(GetParam().log));

  // The client still holds the browser, so every call below has to be harmless on one that has
  // ended: queries give empty answers and the rest leaves no trace.
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  CefRefPtr<CefFrame> frame = browser->GetMainFrame();
  EXPECT_EQ(host->GetWindowHandle(), kNullWindowHandle);
  EXPECT_EQ(frame->GetURL().ToString(), "");
  frame->LoadString("<p>late</p>", "late.html");
  host->CloseBrowser(false);
  host->CloseBrowser(true);
  events.CloseAsked();
  events.PageAskedToClose();
  events.PageAgreedToClose();
  events.HangTimerFired();
  EXPECT_TRUE(events.DialogOpened(true));
  events.DialogReturned();
  events.WindowGone();
  // Runs anything the late calls may have posted, so that a delayed touch of the view would show
  // up in the log too.
  RunPosted();
  EXPECT_THAT(TakeLog(), IsEmpty());
}

// The way's name becomes the end of the test's name. GoogleTest accepts only letters, digits and
// underscores there and no duplicates, which limits how entries may be named.
INSTANTIATE_TEST_SUITE_P(Ways,
                         BrowserEndTest,
                         ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           return std::string(info.param.name);
                         });

// A browser whose view cannot be made ends too, with no view to destroy
// and nothing told to its client.
TEST_F(BrowserEndTest, FailedStartEndsWithoutAViewOrACallback) {
  // Has to be set before the browser is created. This test takes no parameter, so GetParam must
  // not be used in it.
  platform().views_can_be_made = false;
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CreateBrowser(client, "a.html");
  EXPECT_THAT(TakeLog(), ElementsAreArray({"CreateView"}));
  EXPECT_THAT(client->browsers, IsEmpty());
  // The test's own reference is the only one left, so the failed browser has let go of its client.
  EXPECT_TRUE(client->HasOneRef());
  CefShutdown();
  EXPECT_THAT(TakeLog(), ElementsAreArray({"backend destroyed"}));
}

}  // namespace
}  // namespace ravelune_test
