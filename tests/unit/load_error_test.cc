#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "handler/shell_handler.h"
#include "tests/unit/runtime_fixture.h"

namespace ravelune_test {
namespace {

constexpr char kOpening[] =
    "<html><body bgcolor=\"white\"><h2>Failed to load URL ";
constexpr char kClosing[] = ").</h2></body></html>";

// The page for already-escaped pieces; the opening and closing are pinned
// byte for byte by the Ordinary case below.
std::string Page(const std::string& url,
                 const std::string& text,
                 const std::string& code) {
  return kOpening + url + " with error " + text + " (" + code + kClosing;
}

struct LoadErrorCase {
  const char* name;
  CefString failed_url;
  CefString error_text;
  int32_t error_code;
  std::string expected_page;  // UTF-8 bytes.
};

void PrintTo(const LoadErrorCase& c, std::ostream* os) {
  *os << c.name;
}

const LoadErrorCase kCases[] = {
    {"Ordinary", "http://example.test/missing", "ERR_NAME_NOT_RESOLVED",
     ERR_NAME_NOT_RESOLVED,
     "<html><body bgcolor=\"white\"><h2>Failed to load URL "
     "http://example.test/missing with error ERR_NAME_NOT_RESOLVED "
     "(-105).</h2></body></html>"},
    // Each of the five markup characters, in the address and in the text.
    {"AmpersandInUrl", "http://e.test/?a=1&b=2", "ERR_FAILED", ERR_FAILED,
     Page("http://e.test/?a=1&amp;b=2", "ERR_FAILED", "-2")},
    {"LessThanInUrl", "http://e.test/<a", "ERR_FAILED", ERR_FAILED,
     Page("http://e.test/&lt;a", "ERR_FAILED", "-2")},
    {"GreaterThanInUrl", "http://e.test/a>", "ERR_FAILED", ERR_FAILED,
     Page("http://e.test/a&gt;", "ERR_FAILED", "-2")},
    {"QuoteInUrl", "http://e.test/\"q\"", "ERR_FAILED", ERR_FAILED,
     Page("http://e.test/&quot;q&quot;", "ERR_FAILED", "-2")},
    {"ApostropheInUrl", "http://e.test/it's", "ERR_FAILED", ERR_FAILED,
     Page("http://e.test/it&#39;s", "ERR_FAILED", "-2")},
    {"AmpersandInText", "u", "A&B", ERR_FAILED, Page("u", "A&amp;B", "-2")},
    {"LessThanInText", "u", "A<B", ERR_FAILED, Page("u", "A&lt;B", "-2")},
    {"GreaterThanInText", "u", "A>B", ERR_FAILED, Page("u", "A&gt;B", "-2")},
    {"QuoteInText", "u", "A\"B", ERR_FAILED, Page("u", "A&quot;B", "-2")},
    {"ApostropheInText", "u", "A'B", ERR_FAILED, Page("u", "A&#39;B", "-2")},
    {"AllFiveInBoth", "<>&\"'", "'\"&><", ERR_FAILED,
     Page("&lt;&gt;&amp;&quot;&#39;", "&#39;&quot;&amp;&gt;&lt;", "-2")},
    {"ReferencesAreEscapedAgain", "&amp;", "&lt;&#39;", ERR_FAILED,
     Page("&amp;amp;", "&amp;lt;&amp;#39;", "-2")},
    {"ScriptInjection", "\"><script>alert('x')</script>", "ERR_INVALID_URL",
     ERR_INVALID_URL,
     Page("&quot;&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;",
          "ERR_INVALID_URL",
          "-300")},
    {"OtherPunctuationUnchanged", "a/b?c=d;e:f#g%20`h\\i{j}", "\t\r\n=;",
     ERR_FAILED, Page("a/b?c=d;e:f#g%20`h\\i{j}", "\t\r\n=;", "-2")},
    // Non-ASCII text is copied as UTF-8, never as references.
    {"NonAscii", u"http://b\u00FCcher.test/\u65E5\u672C", u"\u00E9chec",
     ERR_FILE_NOT_FOUND,
     Page("http://b\xC3\xBC"
          "cher.test/\xE6\x97\xA5\xE6\x9C\xAC",
          "\xC3\xA9"
          "chec",
          "-6")},
    {"NonBmp", u"http://e.test/\U0001F600", u"\U0001D11E", ERR_FAILED,
     Page("http://e.test/\xF0\x9F\x98\x80", "\xF0\x9D\x84\x9E", "-2")},
    {"RightToLeft", u"http://\u05D0.test/", u"\u05E9\u05DC\u05D5\u05DD",
     ERR_FAILED,
     Page("http://\xD7\x90.test/", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "-2")},
    {"UnpairedSurrogateInText", "u",
     std::u16string(u"a\xD800"
                    u"b"),
     ERR_FAILED,
     Page("u",
          "a\xEF\xBF\xBD"
          "b",
          "-2")},
    {"UnpairedSurrogateInUrl", std::u16string(u"http://e.test/\xDC00"), "t",
     ERR_FAILED, Page("http://e.test/\xEF\xBF\xBD", "t", "-2")},
    {"EmbeddedNul", std::u16string(u"a\0b", 3), std::u16string(u"c\0d", 3),
     ERR_FAILED, Page(std::string("a\0b", 3), std::string("c\0d", 3), "-2")},
    {"EmptyText", "http://e.test/", "", ERR_FAILED,
     kOpening + std::string("http://e.test/ with error  (-2") + kClosing},
    {"EmptyUrl", "", "ERR_FAILED", ERR_FAILED,
     kOpening + std::string(" with error ERR_FAILED (-2") + kClosing},
    {"BothEmpty", "", "", ERR_FAILED, Page("", "", "-2")},
    // Codes are printed as given, whatever their sign or size.
    {"CodeZero", "u", "t", static_cast<int32_t>(ERR_NONE), Page("u", "t", "0")},
    {"CodeNextToAborted", "u", "t", -4, Page("u", "t", "-4")},
    {"CodeMinusTwo", "u", "t", -2, Page("u", "t", "-2")},
    {"CodePositive", "u", "t", 404, Page("u", "t", "404")},
    {"CodeOne", "u", "t", 1, Page("u", "t", "1")},
    {"CodeMin", "u", "t", INT32_MIN, Page("u", "t", "-2147483648")},
    {"CodeMax", "u", "t", INT32_MAX, Page("u", "t", "2147483647")},
};

class LoadErrorPageTest : public RuntimeFixtureWithParam<LoadErrorCase> {};

TEST_P(LoadErrorPageTest, FailingFrameGetsTheExactPage) {
  const LoadErrorCase& c = GetParam();
  CefRefPtr<ShellHandler> handler(new ShellHandler());
  auto browser = runtime().NewBrowser();
  CefRefPtr<FakeBrowser> browser_wrapper = WrapBrowser(browser);
  CefRefPtr<FakeFrame> frame = WrapFrame(browser->main_frame);

  handler->OnLoadError(browser_wrapper, frame,
                       static_cast<cef_errorcode_t>(c.error_code), c.error_text,
                       c.failed_url);

  ASSERT_EQ(browser->main_frame->load_string_calls.size(), 1u);
  const auto& call = browser->main_frame->load_string_calls[0];
  const std::string page = call.string_val.ToString();
  EXPECT_EQ(page.size(), c.expected_page.size());
  EXPECT_EQ(page, c.expected_page);
  EXPECT_TRUE(call.string_val.ToString16() ==
              CefString(c.expected_page).ToString16());
  EXPECT_TRUE(call.url.ToString16() == c.failed_url.ToString16())
      << "the page must be shown under the address that failed, as given";

  EXPECT_TRUE(browser_wrapper->HasOneRef());
  EXPECT_TRUE(frame->HasOneRef());
  EXPECT_TRUE(handler->HasOneRef());
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         LoadErrorPageTest,
                         ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

using LoadErrorTest = RuntimeFixture;

// An aborted load was stopped on purpose (navigation away, stop button):
// the frame keeps what it shows, and the engine is not asked anything.
TEST_F(LoadErrorTest, AbortedLoadDoesNothingAndKeepsNoReference) {
  CefRefPtr<ShellHandler> handler(new ShellHandler());
  auto browser = runtime().NewBrowser();
  auto sub_frame = runtime().AddSubFrame(browser);
  for (const auto& frame_state : {browser->main_frame, sub_frame}) {
    for (const char* text : {"ERR_ABORTED", "", "<odd & text>"}) {
      SCOPED_TRACE(text);
      CefRefPtr<FakeBrowser> browser_wrapper = WrapBrowser(browser);
      CefRefPtr<FakeFrame> frame = WrapFrame(frame_state);
      handler->OnLoadError(browser_wrapper, frame, ERR_ABORTED, text,
                           "http://example.test/");
      EXPECT_TRUE(browser_wrapper->HasOneRef());
      EXPECT_TRUE(frame->HasOneRef());
    }
  }
  EXPECT_TRUE(browser->main_frame->load_string_calls.empty());
  EXPECT_TRUE(sub_frame->load_string_calls.empty());
  EXPECT_TRUE(runtime().events.empty());
}

TEST_F(LoadErrorTest, PageGoesToTheFailingFrameOnly) {
  CefRefPtr<ShellHandler> handler(new ShellHandler());
  auto browser = runtime().NewBrowser();
  auto first_sub = runtime().AddSubFrame(browser);
  auto second_sub = runtime().AddSubFrame(browser);
  const std::shared_ptr<FrameState> frames[] = {browser->main_frame, first_sub,
                                                second_sub};

  for (const auto& failing : frames) {
    SCOPED_TRACE("frame " + std::to_string(failing->id));
    for (const auto& frame : frames)
      frame->load_string_calls.clear();

    DeliverLoadError(handler.get(), browser, failing, ERR_CONNECTION_REFUSED,
                     "ERR_CONNECTION_REFUSED", "http://sub.example.test/");

    for (const auto& frame : frames) {
      EXPECT_EQ(frame->load_string_calls.size(), frame == failing ? 1u : 0u)
          << "frame " << frame->id;
    }
    ASSERT_EQ(failing->load_string_calls.size(), 1u);
    EXPECT_EQ(failing->load_string_calls[0].url,
              CefString("http://sub.example.test/"));
  }
  EXPECT_EQ(FakeBrowser::live(), 0);
  EXPECT_EQ(FakeFrame::live(), 0);
  EXPECT_EQ(runtime().CountOf("browser.GetHost"), 0);
}

}  // namespace
}  // namespace ravelune_test
