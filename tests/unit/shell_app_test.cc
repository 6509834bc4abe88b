/*
 * Starts the shell's app on the core with a recording backend and checks which window it opens for
 * a given command line. Start takes the app and the arguments; once it returns, the first window
 * is view 1 of the backend, and the tests read its parameters, its address and the log. Two tables
 * drive the parameterized tests: one pairs arguments with the address expected, the other with the
 * text expected on standard error. References to the app are counted too, since the core holds the
 * app while it runs.
 */
#include "app/shell_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/core_fixture.h"

namespace ravelune_test {
namespace {

// What the first window opens when --url is absent, has no value or has an empty one.
constexpr char16_t kDefaultUrl[] = u"file:///data/index.html";

using ShellAppTest = CoreFixture;

TEST_F(ShellAppTest, BrowserProcessHandlerIsTheAppWithItsOwnReference) {
  CefRefPtr<ShellApp> app(new ShellApp());
  ASSERT_TRUE(app->HasOneRef());
  {
    CefRefPtr<CefBrowserProcessHandler> first = app->GetBrowserProcessHandler();
    CefRefPtr<CefBrowserProcessHandler> second =
        app->GetBrowserProcessHandler();
    EXPECT_EQ(first.get(), static_cast<CefBrowserProcessHandler*>(app.get()));
    EXPECT_EQ(second.get(), first.get());
    EXPECT_FALSE(app->HasOneRef());
    // Two answers are held, so dropping one must leave the count above one; if they shared a
    // reference, the app would look unreferenced here.
    first = nullptr;
    EXPECT_FALSE(app->HasOneRef()) << "each answer is a reference of its own";
  }
  EXPECT_TRUE(app->HasOneRef());
}

// The app has its say on the browser process's command line before the
// engine starts; it leaves every switch as given.
TEST_F(ShellAppTest, EngineGetsTheCommandLineAsGiven) {
  CefRefPtr<ShellApp> app(new ShellApp());
  // The mixed case of the last switch has to survive, although lookups ignore case. The program's
  // name is not among the switches the engine gets.
  Start(app, {"ravelune", "--url=x", "--flag", "--Remote-Debugging-Port=9"});
  EXPECT_EQ(platform().engine_switches,
            (std::vector<std::string>{"--url=x", "--flag",
                                      "--Remote-Debugging-Port=9"}));
}

TEST_F(ShellAppTest, ContextInitializedOpensOneTopLevelWindow) {
  CefRefPtr<ShellApp> app(new ShellApp());
  Start(app);

  EXPECT_EQ(CountInLog("view1.Show"), 1);
  EXPECT_EQ(backend().View(2), nullptr) << "more than one window";
  ASSERT_NE(backend().View(1), nullptr);
  const cef_core::ViewParams& params = backend().View(1)->params();
  const CefWindowInfo& window_info = params.window_info;
  // The name is the one thing set on the window; parent, position, size and the rest below keep
  // their defaults.
  EXPECT_EQ(window_info.window_name, CefString("Ravelune"));
  EXPECT_EQ(window_info.parent_window, kNullWindowHandle);
  EXPECT_EQ(window_info.x, 0);
  EXPECT_EQ(window_info.y, 0);
  EXPECT_EQ(window_info.width, 0);
  EXPECT_EQ(window_info.height, 0);
  EXPECT_EQ(window_info.windowless_rendering_enabled, 0);
  EXPECT_EQ(window_info.window, kNullWindowHandle);
  // The size and the default value show that the settings arrive as a freshly constructed
  // CefBrowserSettings.
  EXPECT_EQ(params.settings.size, sizeof(CefBrowserSettings));
  EXPECT_EQ(params.settings.javascript, STATE_DEFAULT);
  EXPECT_EQ(CefString(backend().View(1)->CurrentUrl()), CefString(kDefaultUrl));
  EXPECT_EQ(CountInLog("view1.Navigate file:///data/index.html"), 1);

  // The window's client is the shell's handler: a failed load gets its
  // error page.
  backend().View(1)->events().LoadFailed(
      cef_core::LoadFailure(ERR_FILE_NOT_FOUND, kDefaultUrl));
  EXPECT_EQ(backend().View(1)->documents().size(), 1u);
}

// A window the platform cannot make leaves nothing behind: the core lets
// go of the handler, and of the app once it shuts down.
TEST_F(ShellAppTest, WindowThatCannotBeMadeLeavesNoReferenceBehind) {
  platform().views_can_be_made = false;
  CefRefPtr<ShellApp> app(new ShellApp());
  Start(app);
  // The view is asked for once; the failure leads to no second try.
  EXPECT_EQ(CountInLog("CreateView"), 1);
  EXPECT_EQ(CountInLog("view1.Show"), 0);
  // The core may hold the app until it shuts down, so the reference count means something only
  // after this.
  CefShutdown();
  EXPECT_TRUE(app->HasOneRef());
}

// The arguments leave out the program's name, which the test puts in front. The expected address
// is UTF-16 and is compared unit by unit.
struct UrlCase {
  const char* name;
  std::vector<std::string> arguments;
  std::u16string expected_url;
};

// Has gtest print the case's name in place of the struct's bytes.
void PrintTo(const UrlCase& c, std::ostream* os) {
  *os << c.name;
}

std::u16string Huge() {
  // With the 24 characters of this prefix the address is 200,024 units long.
  std::u16string url = u"https://example.test/?q=";
  url.append(200000, u'x');
  return url;
}

// Made from Huge() itself, so that the argument and the expected address cannot drift apart.
std::string HugeArgument() {
  return "--url=" + CefString(Huge()).ToString();
}

// The name must match whole, so --urls and --ur do not count. The value runs from the first equals
// sign to the end: a?b=c#d keeps its own. An empty value gives the default address, but two spaces
// are a value and stay. The literal of non_ascii is split after \xBC because the c that follows is
// a hex digit and would be read into the escape.
const UrlCase kUrlCases[] = {
    {"absent", {}, kDefaultUrl},
    {"other_switches_only", {"--urls=x", "--ur=y", "-u"}, kDefaultUrl},
    // Switch names are case-blind on every platform, as on Windows.
    {"name_in_upper_case", {"--URL=y"}, u"y"},
    {"one_dash", {"-url=y"}, u"y"},
    {"last_one_wins", {"--url=a", "--Url=b"}, u"b"},
    {"after_bare_dashes", {"--", "--url=y"}, kDefaultUrl},
    {"empty", {"--url="}, kDefaultUrl},
    {"no_value", {"--url"}, kDefaultUrl},
    {"http",
     {"--url=http://example.test/a?b=c#d"},
     u"http://example.test/a?b=c#d"},
    {"other_file",
     {"--url=file:///data/other.html"},
     u"file:///data/other.html"},
    {"relative", {"--url=pages/next.html"}, u"pages/next.html"},
    {"garbage", {"--url=::not a url:://%%zz"}, u"::not a url:://%%zz"},
    {"spaces_inside",
     {"--url=file:///my pages/a b.html"},
     u"file:///my pages/a b.html"},
    {"spaces_only", {"--url=  "}, u"  "},
    {"surrounding_spaces",
     {"--url= http://example.test/ "},
     u" http://example.test/ "},
    {"markup", {"--url=<script>&\"'"}, u"<script>&\"'"},
    {"javascript", {"--url=javascript:alert(1)"}, u"javascript:alert(1)"},
    {"non_ascii",
     {"--url=http://b\xC3\xBC"
      "cher.test/\xE6\x97\xA5\xE6\x9C\xAC"},
     u"http://b\u00FCcher.test/\u65E5\u672C"},
    {"non_bmp",
     {"--url=http://example.test/\xF0\x9F\x98\x80"},
     u"http://example.test/\U0001F600"},
    {"right_to_left",
     {"--url=http://\xD7\x90\xD7\x91.test/\xD8\xA7"},
     u"http://\u05D0\u05D1.test/\u0627"},
    {"huge", {HugeArgument()}, Huge()},
    // Bytes that are not UTF-8 come out as U+FFFD, as the engine's own URL
    // parsing would make them.
    {"not_utf8", {"--url=file:///a\xFF.html"}, u"file:///a\xFFFD.html"},
    {"url_among_others",
     {"--type-of=browser", "--url=http://example.test/", "--z", "plain"},
     u"http://example.test/"},
};

class ShellAppUrlTest : public CoreFixtureWithParam<UrlCase> {};

TEST_P(ShellAppUrlTest, UrlSwitchIsTheFirstWindowsAddressUnchanged) {
  std::vector<std::string> argv = {"ravelune"};
  // The arguments follow the program's name, which is not read as a switch.
  argv.insert(argv.end(), GetParam().arguments.begin(),
              GetParam().arguments.end());
  CefRefPtr<ShellApp> app(new ShellApp());
  Start(app, argv);

  ASSERT_NE(backend().View(1), nullptr);
  const std::u16string url =
      CefString(backend().View(1)->CurrentUrl()).ToString16();
  // The length is checked by itself, so that a cut-off address shows as two numbers.
  EXPECT_EQ(url.size(), GetParam().expected_url.size());
  EXPECT_TRUE(url == GetParam().expected_url)
      << "got \"" << CefString(url).ToString() << "\"";
}

// The text in said is the whole of what standard error must hold; empty means that the shell stays
// silent.
struct PlainArgumentsCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string said;
};

void PrintTo(const PlainArgumentsCase& c, std::ostream* os) {
  *os << c.name;
}

// Only the first plain argument is named, the others are summed up, and the suggestion repeats the
// named one. A --url beside them does not silence the line.
const PlainArgumentsCase kPlainArgumentsCases[] = {
    {"switches_only", {"--url=a", "--flag"}, ""},
    {"a_file",
     {"index.html"},
     "ravelune: not opened: index.html; the shell opens what --url= names, "
     "as in --url=index.html\n"},
    {"several_besides_url",
     {"--url=a", "my app", "b"},
     "ravelune: not opened: my app and the other plain arguments; the shell "
     "opens what --url= names, as in --url=my app\n"},
    // Whether --url's address reads as one of a scheme no window opens is
    // the engine's to say (engine_url_test); the program hands it on.
    {"a_file_name_read_as_an_address", {"--url=a:b.html"}, ""},
};

class ShellAppPlainArgumentsTest
    : public CoreFixtureWithParam<PlainArgumentsCase> {};

// A plain argument is what one hands chromium to open; the shell opens
// only --url's address, says so once on standard error, and goes on.
TEST_P(ShellAppPlainArgumentsTest, GetOneLineNamingTheUrlSwitch) {
  std::vector<std::string> argv = {"ravelune"};
  argv.insert(argv.end(), GetParam().arguments.begin(),
              GetParam().arguments.end());
  CefRefPtr<ShellApp> app(new ShellApp());
  ::testing::internal::CaptureStderr();
  // Runs with the capture already on, since the line is written during the start.
  Start(app, argv);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().said);
  // The message is no failure: the window opens all the same.
  EXPECT_EQ(CountInLog("view1.Show"), 1);
}

// The case's name becomes part of the test's name, so it must be unique within its table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases,
                         ShellAppPlainArgumentsTest,
                         ::testing::ValuesIn(kPlainArgumentsCases),
                         [](const auto& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(Cases,
                         ShellAppUrlTest,
                         ::testing::ValuesIn(kUrlCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ravelune_test
