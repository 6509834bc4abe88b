#include "app/shell_main.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shell_app.h"
#include "handler/shell_handler.h"
#include "tests/unit/allocation_log.h"
#include "tests/unit/runtime_fixture.h"

namespace ravelune_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

char kProgram[] = "ravelune";
char kTypeSwitch[] = "--type=renderer";
char* kArgv[] = {kProgram, kTypeSwitch, nullptr};

CefMainArgs TestArgs() {
  return CefMainArgs(2, kArgv);
}

const std::vector<std::string> kSubProcessCalls = {
    "CefEnableHighDPISupport",
    "CefExecuteProcess",
};

const std::vector<std::string> kBrowserProcessCalls = {
    "CefEnableHighDPISupport", "CefExecuteProcess", "CefInitialize",
    "CefRunMessageLoop",       "CefShutdown",
};

struct DispatchCase {
  int execute_result;
  bool initialize_result;
  int expected_exit_code;
  bool browser_process;
};

std::string DispatchName(const ::testing::TestParamInfo<DispatchCase>& info) {
  const int result = info.param.execute_result;
  return std::string("dispatch_") + (result < 0 ? "minus_" : "") +
         std::to_string(result < 0 ? -static_cast<int64_t>(result) : result) +
         (info.param.initialize_result ? "_init_ok" : "_init_failed");
}

class ShellMainDispatchTest : public RuntimeFixtureWithParam<DispatchCase> {};

TEST_P(ShellMainDispatchTest, RunsTheStepsInOrderAndLetsGoOfTheApp) {
  const DispatchCase& c = GetParam();
  runtime().execute_process_result = c.execute_result;
  runtime().initialize_result = c.initialize_result;

  EXPECT_EQ(ShellMain(TestArgs()), c.expected_exit_code);

  EXPECT_THAT(runtime().ApiCalls(),
              ElementsAreArray(c.browser_process ? kBrowserProcessCalls
                                                 : kSubProcessCalls));
  EXPECT_TRUE(runtime().create_browser_calls.empty())
      << "no window without the engine's context";
  ASSERT_EQ(runtime().apps.size(), 1u)
      << "one application object for the whole process";
  EXPECT_TRUE(runtime().apps[0]->HasOneRef())
      << "ShellMain still holds the application after returning";
}

INSTANTIATE_TEST_SUITE_P(SubProcesses,
                         ShellMainDispatchTest,
                         ::testing::Values(DispatchCase{0, true, 0, false},
                                           DispatchCase{0, false, 0, false},
                                           DispatchCase{1, true, 1, false},
                                           DispatchCase{7, true, 7, false},
                                           DispatchCase{255, true, 255, false},
                                           DispatchCase{INT_MAX, true, INT_MAX,
                                                        false}),
                         DispatchName);

INSTANTIATE_TEST_SUITE_P(BrowserProcess,
                         ShellMainDispatchTest,
                         ::testing::Values(DispatchCase{-1, true, 0, true},
                                           DispatchCase{-1, false, 0, true},
                                           DispatchCase{-2, true, 0, true},
                                           DispatchCase{-2, false, 0, true},
                                           DispatchCase{INT_MIN, true, 0, true},
                                           DispatchCase{INT_MIN, false, 0,
                                                        true}),
                         DispatchName);

using ShellMainTest = RuntimeFixture;

TEST_F(ShellMainTest, HandsTheSameAppAndArgumentsToDispatchAndInitialize) {
  ShellMain(TestArgs());

  ASSERT_EQ(runtime().execute_process_calls.size(), 1u);
  ASSERT_EQ(runtime().initialize_calls.size(), 1u);
  const ExecuteProcessCall& execute = runtime().execute_process_calls[0];
  const InitializeCall& init = runtime().initialize_calls[0];

  EXPECT_EQ(execute.application, init.application);
  EXPECT_NE(dynamic_cast<ShellApp*>(execute.application), nullptr);
  EXPECT_EQ(execute.args.argc, 2);
  EXPECT_EQ(execute.args.argv, kArgv);
  EXPECT_EQ(init.args.argc, 2);
  EXPECT_EQ(init.args.argv, kArgv);
  EXPECT_EQ(execute.windows_sandbox_info, nullptr);
  EXPECT_EQ(init.windows_sandbox_info, nullptr);
}

TEST_F(ShellMainTest, SubProcessGetsTheShellAppToo) {
  runtime().execute_process_result = 0;
  ShellMain(TestArgs());

  ASSERT_EQ(runtime().execute_process_calls.size(), 1u);
  EXPECT_NE(
      dynamic_cast<ShellApp*>(runtime().execute_process_calls[0].application),
      nullptr);
}

// High-DPI awareness has to be asked for before anything else, the
// application object included, in sub-processes as well.
TEST_F(ShellMainTest, HighDpiSupportComesBeforeTheAppExists) {
  for (int dispatch : {0, 3, -1}) {
    SCOPED_TRACE("dispatch " + std::to_string(dispatch));
    runtime().Reset();
    runtime().execute_process_result = dispatch;

    AllocationLog::Enable();
    ShellMain(TestArgs());
    AllocationLog::Disable();

    ASSERT_EQ(runtime().apps.size(), 1u);
    const std::optional<size_t> events_before = AllocationLog::EventsBefore(
        dynamic_cast<const void*>(runtime().apps[0].get()));
    ASSERT_TRUE(events_before.has_value())
        << "the application object was not made by ShellMain";
    const std::vector<std::string> before(
        runtime().events.begin(), runtime().events.begin() + *events_before);
    EXPECT_THAT(before, ElementsAre("CefEnableHighDPISupport"));
  }
}

TEST_F(ShellMainTest, InitializesWithDefaultSettingsAndNoSandbox) {
  ShellMain(TestArgs());

  ASSERT_EQ(runtime().initialize_calls.size(), 1u);
  const CefSettings& settings = runtime().initialize_calls[0].settings;
  EXPECT_EQ(settings.size, sizeof(CefSettings));
  EXPECT_EQ(settings.no_sandbox, 1);
  EXPECT_EQ(settings.single_process, 0);
  EXPECT_TRUE(settings.browser_subprocess_path.empty());
  EXPECT_EQ(settings.multi_threaded_message_loop, 0);
  EXPECT_EQ(settings.command_line_args_disabled, 0);
  EXPECT_EQ(settings.remote_debugging_port, 0);
}

TEST_F(ShellMainTest, AppOffersItselfAsBrowserProcessHandler) {
  ShellMain(TestArgs());

  ASSERT_EQ(runtime().apps.size(), 1u);
  CefRefPtr<CefApp> app = runtime().apps[0];
  CefRefPtr<CefBrowserProcessHandler> handler = app->GetBrowserProcessHandler();
  ASSERT_TRUE(handler);
  EXPECT_EQ(dynamic_cast<ShellApp*>(handler.get()),
            dynamic_cast<ShellApp*>(app.get()));
}

// The whole browser-process run, with the loop playing the engine: the
// context comes up, the window's browser is created, shows a title and a
// failed load, and closes; closing the last browser must end the loop.
TEST_F(ShellMainTest, FullRunEndsWhenTheOnlyBrowserCloses) {
  runtime().global_switches[u"url"] = u"https://example.test/start";
  auto browser = runtime().NewBrowser();
  runtime().message_loop_body = [&] {
    auto& rt = RecordingRuntime::Get();
    ASSERT_EQ(rt.apps.size(), 1u);
    CefRefPtr<CefBrowserProcessHandler> process_handler =
        rt.apps[0]->GetBrowserProcessHandler();
    ASSERT_TRUE(process_handler);
    process_handler->OnContextInitialized();
    process_handler = nullptr;

    ASSERT_EQ(rt.create_browser_calls.size(), 1u);
    EXPECT_EQ(rt.create_browser_calls[0].url,
              CefString("https://example.test/start"));
    CefClient* client = rt.create_browser_calls[0].client.get();
    ASSERT_NE(client, nullptr);

    DeliverAfterCreated(client, browser);
    DeliverTitleChange(client, browser, "Start");
    DeliverLoadError(client, browser, browser->main_frame, ERR_FAILED,
                     "ERR_FAILED", "https://example.test/start");
    EXPECT_EQ(rt.CountOf("CefQuitMessageLoop"), 0);
    DeliverBeforeClose(client, browser);
  };

  EXPECT_EQ(ShellMain(TestArgs()), 0);

  EXPECT_EQ(runtime().quits_in_message_loop, 1);
  EXPECT_EQ(browser->main_frame->load_string_calls.size(), 1u);
  // Only the engine's record of the client keeps the handler now.
  ASSERT_EQ(runtime().create_browser_calls.size(), 1u);
  EXPECT_TRUE(runtime().create_browser_calls[0].client->HasOneRef());
  ASSERT_EQ(runtime().apps.size(), 1u);
  EXPECT_TRUE(runtime().apps[0]->HasOneRef());

  std::vector<std::string> calls = runtime().ApiCalls();
  EXPECT_THAT(calls,
              ElementsAre("CefEnableHighDPISupport", "CefExecuteProcess",
                          "CefInitialize", "CefRunMessageLoop",
                          "CefCommandLine::GetGlobalCommandLine",
                          "CefBrowserHost::CreateBrowser", "cef_get_xdisplay",
                          "CefQuitMessageLoop", "CefShutdown"));
}

// A pop-up shares the client; the run goes on until both are closed,
// whichever closes first.
TEST_F(ShellMainTest, FullRunWithPopupEndsOnlyAfterTheLastBrowserCloses) {
  for (bool main_window_closes_first : {true, false}) {
    SCOPED_TRACE(main_window_closes_first ? "main window first"
                                          : "pop-up first");
    runtime().Reset();
    auto main_window = runtime().NewBrowser();
    auto popup = runtime().NewBrowser();
    popup->is_popup = true;
    runtime().message_loop_body = [&] {
      auto& rt = RecordingRuntime::Get();
      ASSERT_EQ(rt.apps.size(), 1u);
      rt.apps[0]->GetBrowserProcessHandler()->OnContextInitialized();
      ASSERT_EQ(rt.create_browser_calls.size(), 1u);
      CefClient* client = rt.create_browser_calls[0].client.get();

      DeliverAfterCreated(client, main_window);
      DeliverAfterCreated(client, popup);
      DeliverBeforeClose(client,
                         main_window_closes_first ? main_window : popup);
      EXPECT_EQ(rt.CountOf("CefQuitMessageLoop"), 0);
      DeliverBeforeClose(client,
                         main_window_closes_first ? popup : main_window);
      EXPECT_EQ(rt.CountOf("CefQuitMessageLoop"), 1);
    };

    EXPECT_EQ(ShellMain(TestArgs()), 0);
    EXPECT_EQ(runtime().quits_in_message_loop, 1);
    EXPECT_EQ(FakeBrowser::live(), 0);
  }
}

}  // namespace
}  // namespace ravelune_test
