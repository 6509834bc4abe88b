/*
 * Checks how a command line is split into switches and plain arguments, and how switches are
 * looked up. Each test builds its command line through one helper; a table of cases drives the
 * lookups, while the other tests cover appended switches, the list handed on as switch arguments,
 * and the plain arguments. Names match in any ASCII case, yet values and the spelling of names
 * stay as given.
 */
#include "cef/core/command_line.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace ravelune_test {
namespace {

using cef_core::CommandLine;
using cef_core::SwitchPrefixes;
using ::testing::ElementsAre;

CefRefPtr<CommandLine> Parse(std::vector<std::string> args) {
  // The first entry stands for the program's name, so cases list only what follows it; it is
  // expected in neither the switches nor the plain arguments.
  args.insert(args.begin(), "ravelune");
  return new CommandLine(args, SwitchPrefixes::kDashes);
}

struct Lookup {
  const char* label;
  std::vector<std::string> args;
  const char* name;
  bool found;
  // Compared even when the switch is not found, so it must then be empty; only the found flag
  // tells a missing switch from one without a value.
  const char* value;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failed case.
void PrintTo(const Lookup& lookup, std::ostream* out) {
  *out << lookup.label;
}

class CommandLineLookupTest : public ::testing::TestWithParam<Lookup> {};

TEST_P(CommandLineLookupTest, FindsTheSwitchWhateverTheCaseOfItsName) {
  const Lookup& lookup = GetParam();
  CefRefPtr<CommandLine> command_line = Parse(lookup.args);
  EXPECT_EQ(command_line->HasSwitch(lookup.name), lookup.found);
  EXPECT_EQ(command_line->GetSwitchValue(lookup.name).ToString(), lookup.value);
}

INSTANTIATE_TEST_SUITE_P(
    Switches,
    CommandLineLookupTest,
    ::testing::Values(
        Lookup{"AskedInUpperCase", {"--url=a"}, "URL", true, "a"},
        Lookup{"GivenInUpperCase", {"--URL=a"}, "url", true, "a"},
        Lookup{"MixedCaseWithOneDash",
               {"-Type=renderer"},
               "tYPE",
               true,
               "renderer"},
        Lookup{"ValueKeepsItsCase",
               {"--url=File:///A.html"},
               "Url",
               true,
               "File:///A.html"},
        Lookup{"LastSpellingWins",
               {"--URL=a", "--url=b", "--Url=c"},
               "url",
               true,
               "c"},
        Lookup{"FlagWithoutValue", {"--Flag"}, "FLAG", true, ""},
        Lookup{"OtherName", {"--url=a"}, "urls", false, ""},
        Lookup{"OnlyAsciiFolds",
               {"--\xc3\x84pfel=a"},
               "\xc3\xa4pfel",
               false,
               ""},
        Lookup{"AfterBareDashes", {"--", "--URL=a"}, "url", false, ""}),
    [](const ::testing::TestParamInfo<Lookup>& info) {
      // GoogleTest takes only unique names of ASCII letters and digits here, so labels have no
      // spaces or dashes.
      return std::string(info.param.label);
    });

TEST(CommandLineTest, AppendedSwitchIsFoundInAnyCase) {
  CefRefPtr<CommandLine> command_line = Parse({});
  command_line->AppendSwitchWithValue("Remote-Debugging-Port", "9333");
  command_line->AppendSwitch("Incognito");
  EXPECT_EQ(command_line->GetSwitchValue("remote-debugging-port").ToString(),
            "9333");
  EXPECT_TRUE(command_line->HasSwitch("INCOGNITO"));
}

TEST(CommandLineTest, SwitchesReachTheEngineSpelledAsGiven) {
  CefRefPtr<CommandLine> command_line =
      Parse({"--Remote-Debugging-Port=9333", "--URL=x", "plain", "-Flag"});
  // The plain argument is left out, and the single dash of -Flag comes back as two.
  EXPECT_THAT(command_line->SwitchArguments(),
              ElementsAre("--Remote-Debugging-Port=9333", "--URL=x", "--Flag"));
}

TEST(CommandLineTest, PlainArgumentsAreKeptInOrder) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> plain;
  } cases[] = {
      {{"--url=a", "--flag"}, {}},
      {{"index.html", "--url=a", "-", "b c"}, {"index.html", "-", "b c"}},
      {{"x", "--", "--url=b", "y"}, {"x", "--url=b", "y"}},
  };
  for (const auto& c : cases) {
    CefRefPtr<CommandLine> command_line = Parse(c.args);
    CefCommandLine::ArgumentList arguments;
    command_line->GetArguments(arguments);
    std::vector<std::string> plain;
    for (const CefString& argument : arguments)
      plain.push_back(argument.ToString());
    // In the last case the bare dashes are dropped and --url=b after them counts as plain; a lone
    // dash is kept as an argument.
    EXPECT_EQ(plain, c.plain);
    EXPECT_EQ(command_line->HasArguments(), !c.plain.empty());
  }
}

}  // namespace
}  // namespace ravelune_test
