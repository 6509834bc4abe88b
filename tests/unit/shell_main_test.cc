/*
 * Runs ShellMain inside the test process against a recording platform and checks its exit code,
 * the settings it passes on and the ordered log of what it did. The table cases tell the
 * sub-process path from the browser-process path. The later tests also play the engine: closures
 * in engine_steps raise browser events while the loop runs. The platform object holds both the
 * inputs and the recorded results, so a test sets it up before calling ShellMain and reads it
 * afterwards.
 */
#include "app/shell_main.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "include/cef_command_line.h"
#include "tests/unit/allocation_log.h"
#include "tests/unit/core_fixture.h"

namespace ravelune_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The log of a browser process's run that opens the default page and
// ends once the loop has nothing left to do, after the platform was asked
// whether it answers the process by itself (|asked|).
std::vector<std::string> BrowserProcessRun(const std::string& asked) {
  return {
      asked,
      "backend destroyed",
      "Connect",
      "Start",
      "RunLoop",
      "CreateView",
      "view1.Show",
      "view1.Navigate file:///data/index.html",
      "RunLoop returned",
      "view1.destroyed",
      "views destroyed at shutdown",
      "backend destroyed",
  };
}

// In the browser-process rows subprocess_exit_code is 3 while 0 is expected, so a run that wrongly
// took the sub-process path would show in the exit code as well as in the log.
struct DispatchCase {
  const char* name;
  std::vector<std::string> argv;
  int subprocess_exit_code;
  bool backend_can_start;
  int expected_exit_code;
  std::vector<std::string> expected_log;
};

void PrintTo(const DispatchCase& c, std::ostream* os) {
  *os << c.name;
}

// The exit codes 255 and INT_MAX must come through whole. The row with "--Type" expects the switch
// name to match in any case, while "--type=" with no value expects a browser process. A
// sub-process returns its own code, 7, even when the backend could not start, and its log has no
// Connect.
const DispatchCase kDispatchCases[] = {
    {"renderer_exits_0",
     {"ravelune", "--type=renderer"},
     0,
     true,
     0,
     {"RunSubprocess", "backend destroyed"}},
    {"zygote_exits_1",
     {"ravelune", "--type=zygote"},
     1,
     true,
     1,
     {"RunSubprocess", "backend destroyed"}},
    {"gpu_exits_255",
     {"ravelune", "--Type=gpu-process"},
     255,
     true,
     255,
     {"RunSubprocess", "backend destroyed"}},
    {"sub_process_exits_max",
     {"ravelune", "--type=utility"},
     INT_MAX,
     true,
     INT_MAX,
     {"RunSubprocess", "backend destroyed"}},
    {"sub_process_without_engine",
     {"ravelune", "--type=renderer"},
     7,
     false,
     7,
     {"RunSubprocess", "backend destroyed"}},
    {"browser_process",
     {"ravelune"},
     3,
     true,
     0,
     BrowserProcessRun("AnswerWithoutStarting")},
    {"empty_type_is_the_browser_process",
     {"ravelune", "--type="},
     3,
     true,
     0,
     BrowserProcessRun("AnswerWithoutStarting --type")},
    // A failed start is not fatal: the loop returns at once.
    {"engine_cannot_start",
     {"ravelune"},
     3,
     false,
     0,
     {"AnswerWithoutStarting", "backend destroyed", "Connect",
      "backend destroyed"}},
};

class ShellMainDispatchTest : public CoreFixtureWithParam<DispatchCase> {};

TEST_P(ShellMainDispatchTest, RunsTheProcessItsArgumentsName) {
  const DispatchCase& c = GetParam();
  platform().subprocess_exit_code = c.subprocess_exit_code;
  platform().backend_can_start = c.backend_can_start;
  const MainArgs args(c.argv);

  EXPECT_EQ(ShellMain(args.get()), c.expected_exit_code);

  // Order and length both count here: an additional, lost or moved entry fails the case.
  EXPECT_THAT(platform().log, ElementsAreArray(c.expected_log));
  EXPECT_EQ(platform().high_dpi_support_calls, 1);
  // This holds for all rows, so the sub-process path and a failed start must also leave no global
  // command line behind.
  EXPECT_EQ(CefCommandLine::GetGlobalCommandLine(), nullptr)
      << "the runtime was not shut down";
}

// GoogleTest accepts just letters, digits and underscores in these names and needs them unique
// within the suite, which limits what a row's name can be.
INSTANTIATE_TEST_SUITE_P(Processes,
                         ShellMainDispatchTest,
                         ::testing::ValuesIn(kDispatchCases),
                         [](const auto& info) { return info.param.name; });

using ShellMainTest = CoreFixture;

// High-DPI awareness has to be asked for before anything else, the
// application object included, in sub-processes as well.
TEST_F(ShellMainTest, HighDpiSupportComesBeforeAnythingIsMade) {
  // The second argument names no process type, so the two passes cover a sub-process and the
  // browser process.
  for (const char* type : {"--type=renderer", "--flag"}) {
    SCOPED_TRACE(type);
    platform() = RecordingPlatform();
    const MainArgs args({"ravelune", type});

    // Recording starts after args is built, so the test's own allocations are not counted against
    // ShellMain.
    AllocationLog::Enable();
    ShellMain(args.get());
    AllocationLog::Disable();

    // Without this check, a recording that caught nothing would let the zero below pass and prove
    // nothing.
    EXPECT_GT(AllocationLog::Blocks(), 0u);
    EXPECT_EQ(AllocationLog::BlocksBefore(1), 0u)
        << "something was made before CefEnableHighDPISupport";
  }
}

TEST_F(ShellMainTest, StartsTheEngineWithDefaultSettingsAndNoSandbox) {
  const MainArgs args({"ravelune"});
  ShellMain(args.get());

  const CefSettings& settings = platform().settings;
  EXPECT_EQ(settings.size, sizeof(CefSettings));
  EXPECT_EQ(settings.no_sandbox, 1);
  EXPECT_EQ(settings.single_process, 0);
  // With no path set, CEF starts its sub-processes from this same executable, which is why
  // ShellMain has to handle "--type" itself.
  EXPECT_TRUE(settings.browser_subprocess_path.empty());
  // Zero keeps the message loop on the thread that called ShellMain.
  EXPECT_EQ(settings.multi_threaded_message_loop, 0);
  EXPECT_EQ(settings.command_line_args_disabled, 0);
  EXPECT_EQ(settings.remote_debugging_port, 0);
}

// The whole browser-process run, with the engine's part played between
// the loop's posted work: the window shows a title and a failed load, and
// closes; closing the last browser must end the loop.
TEST_F(ShellMainTest, FullRunEndsWhenTheOnlyBrowserCloses) {
  // Two steps close the window and the third must never be reached: its failure fires if the loop
  // keeps taking steps after the last browser has gone.
  platform().engine_steps = {
      [] {
        cef_core::BrowserEvents& events = backend().View(1)->events();
        events.TitleChanged("Start");
        events.LoadFailed(
            cef_core::LoadFailure(ERR_FAILED, "https://example.test/start"));
        // The error document must already be there when LoadFailed returns, before the close
        // begins.
        EXPECT_EQ(backend().View(1)->documents().size(), 1u);
        // This only asks for the close. The page's consent comes in the next step, and the hang
        // timer in the log spans the wait between them.
        events.CloseAsked();
      },
      [] { backend().View(1)->events().PageAgreedToClose(); },
      [] { ADD_FAILURE() << "the run went on after the last window closed"; },
  };
  const MainArgs args({"ravelune", "--url=https://example.test/start"});

  EXPECT_EQ(ShellMain(args.get()), 0);

  // Unlike the default run, there is no "views destroyed at shutdown": the view is gone before the
  // loop returns. The error document is matched by its start, so its wording can change freely.
  EXPECT_THAT(
      platform().log,
      ElementsAre("AnswerWithoutStarting --url=https://example.test/start",
                  "backend destroyed", "Connect", "Start", "RunLoop",
                  "CreateView", "view1.Show",
                  "view1.Navigate https://example.test/start",
                  ::testing::StartsWith("view1.ShowDocument <html>"),
                  "view1.StartHangTimer", "view1.RequestPageClose",
                  "view1.StopHangTimer", "view1.Hide", "view1.destroyed",
                  "QuitLoop after closed pages", "RunLoop returned",
                  "backend destroyed"));
}

// A pop-up shares the client; the run goes on until both are closed,
// whichever closes first.
TEST_F(ShellMainTest, FullRunWithPopupEndsOnlyAfterTheLastBrowserCloses) {
  for (bool main_window_closes_first : {true, false}) {
    SCOPED_TRACE(main_window_closes_first ? "main window first"
                                          : "pop-up first");
    // A fresh platform clears the log. Otherwise the second pass would count "view1.destroyed"
    // twice, once from each run.
    platform() = RecordingPlatform();
    // View 1 is the main window and view 2 the pop-up made by the first step. When the pop-up
    // closes first, first is 2 and second is 1.
    const int first = main_window_closes_first ? 1 : 2;
    const int second = main_window_closes_first ? 2 : 1;
    cef_core::PopupRequest request;
    request.target_url = "https://example.test/popup";
    // The steps capture locals by reference, which works because they run inside the ShellMain
    // call below, while those locals are still alive.
    platform().engine_steps = {
        [&] { backend().View(1)->events().PopupRequested(request); },
        [&] { backend().View(first)->events().CloseAsked(); },
        [&] { backend().View(first)->events().PageAgreedToClose(); },
        [&] {
          // One browser is still open at this point, so the loop must not have been told to quit.
          EXPECT_EQ(CountInLog("QuitLoop after closed pages"), 0);
          backend().View(second)->events().CloseAsked();
        },
        [&] { backend().View(second)->events().PageAgreedToClose(); },
        [] { ADD_FAILURE() << "the run went on after the last window closed"; },
    };
    const MainArgs args({"ravelune"});

    EXPECT_EQ(ShellMain(args.get()), 0);
    EXPECT_EQ(CountInLog("QuitLoop after closed pages"), 1);
    EXPECT_EQ(CountInLog("view1.destroyed"), 1);
    EXPECT_EQ(CountInLog("view2.destroyed"), 1);
  }
}

}  // namespace
}  // namespace ravelune_test
