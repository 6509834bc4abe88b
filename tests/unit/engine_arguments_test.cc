/*
 * Checks the full argument list built for the engine from the program name, the CEF settings and
 * the user's switches. Each case packs its on/off settings into bit flags, which the test body
 * unpacks into a fresh CefSettings before comparing the result with the expected list. The
 * comparison covers order as well as content, so a switch that moves fails a case just as a
 * missing one does.
 */
#include "cef/backend_qt/start_up/engine_arguments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ravelune_test {
namespace {

using Arguments = std::vector<std::string>;

// Stands first in each expected list, as argv[0] does on a command line.
constexpr char kProgram[] = "/opt/app/ravelune";
// What the engine is given whatever the settings: the local file guard's
// switches and Chromium's defaults, their feature lists as one.
constexpr char kOwnFeatures[] =
    "PlzDedicatedWorker,FetchKeepAliveInBrowserMigration";

// The settings' switches a run turns on.
enum Flags {
  // One bit each, so a case can join them with |: kNoSandbox | kSingleProcess is 1 + 4 = 5.
  kNone = 0,
  kNoSandbox = 1 << 0,
  kCommandLineOff = 1 << 1,
  kSingleProcess = 1 << 2,
};

// The expected list is the complete one, program name included, so a new built-in switch has to be
// added to every case.
struct Start {
  const char* label;
  int flags;
  int remote_debugging_port;
  Arguments user_switches;
  Arguments expected;
};

void PrintTo(const Start& start, std::ostream* out) {
  *out << start.label;
}

// The one list of disabled features: the user's first, when given.
std::string DisabledFeatures(const std::string& users = std::string()) {
  // "Foo" gives "--disable-features=Foo," followed by the built-in names. With no user list the
  // comma is left out too, so the value never starts with an empty entry.
  return "--disable-features=" + (users.empty() ? users : users + ",") +
         kOwnFeatures;
}

class EngineArgumentsTest : public ::testing::TestWithParam<Start> {};

TEST_P(EngineArgumentsTest, GivesTheEngineItsSwitchesInOrder) {
  const Start& start = GetParam();
  CefSettings settings;
  // The comparison with 0 turns a masked bit, which may be 2 or 4, into a plain yes or no.
  settings.no_sandbox = (start.flags & kNoSandbox) != 0;
  settings.command_line_args_disabled = (start.flags & kCommandLineOff) != 0;
  settings.single_process = (start.flags & kSingleProcess) != 0;
  settings.remote_debugging_port = start.remote_debugging_port;
  EXPECT_EQ(
      backend_qt::EngineArguments(kProgram, settings, start.user_switches),
      start.expected);
}

// Chromium keeps only the last value of a repeated switch. That is why the user's log level comes
// after the built-in one, and why feature lists are joined instead of repeated. A joined list
// stands where the user first gave it: with "Foo" it comes before --disable-shared-workers,
// without a user list after it. Ports 0 and -1 add no switch, while 9222 adds one at the very end.
INSTANTIATE_TEST_SUITE_P(
    Settings,
    EngineArgumentsTest,
    ::testing::Values(
        Start{"Defaults",
              kNone,
              0,
              {},
              {kProgram, "--webEngineArgs", "--log-level=3",
               "--disable-shared-workers", DisabledFeatures()}},
        Start{"NoSandboxGoesWithNoZygote",
              kNoSandbox,
              0,
              {},
              {kProgram, "--webEngineArgs", "--log-level=3", "--no-sandbox",
               "--no-zygote", "--disable-shared-workers", DisabledFeatures()}},
        Start{"UsersLogLevelComesAfterTheQuietOne",
              kNone,
              0,
              {"--log-level=0"},
              {kProgram, "--webEngineArgs", "--log-level=3", "--log-level=0",
               "--disable-shared-workers", DisabledFeatures()}},
        Start{"ValuesStayWhole",
              kNone,
              0,
              {"--user-agent=Any Agent/1.0 (a=b, c)", "--lang"},
              {kProgram, "--webEngineArgs", "--log-level=3",
               "--user-agent=Any Agent/1.0 (a=b, c)", "--lang",
               "--disable-shared-workers", DisabledFeatures()}},
        Start{"FeatureListsGivenTwiceBecomeOne",
              kNone,
              0,
              {"--disable-features=Foo", "--enable-features=A",
               "--enable-features=B"},
              {kProgram, "--webEngineArgs", "--log-level=3",
               DisabledFeatures("Foo"), "--enable-features=A,B",
               "--disable-shared-workers"}},
        Start{"UserSwitchesIgnoredWhenTheCommandLineIsOff",
              kCommandLineOff,
              0,
              {"--log-level=0", "--disable-features=Foo", "--single-process"},
              {kProgram, "--webEngineArgs", "--log-level=3",
               "--disable-shared-workers", DisabledFeatures()}},
        Start{"SingleProcess",
              kSingleProcess,
              0,
              {},
              {kProgram, "--webEngineArgs", "--log-level=3",
               "--disable-shared-workers", DisabledFeatures(),
               "--single-process"}},
        Start{"NoDebuggingPortBelowOne",
              kNone,
              -1,
              {},
              {kProgram, "--webEngineArgs", "--log-level=3",
               "--disable-shared-workers", DisabledFeatures()}},
        Start{"EverythingInItsPlace",
              kNoSandbox | kSingleProcess,
              9222,
              {"--enable-features=A", "--class=notes"},
              {kProgram, "--webEngineArgs", "--log-level=3", "--no-sandbox",
               "--no-zygote", "--enable-features=A", "--class=notes",
               "--disable-shared-workers", DisabledFeatures(),
               "--single-process", "--remote-debugging-port=9222"}}),
    [](const ::testing::TestParamInfo<Start>& info) {
      // Becomes the last part of the test's name, so labels must be unique and hold no spaces or
      // dashes.
      return info.param.label;
    });

}  // namespace
}  // namespace ravelune_test
