#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "handler/shell_handler.h"
#include "tests/unit/core_fixture.h"
#include "tests/unit/sub_frame.h"

namespace ravelune_test {
namespace {

// Spelled out here and not taken from the handler, so that a change to the page's frame there
// makes the tests fail.
constexpr char kOpening[] =
    "<html><body bgcolor=\"white\"><h2>Failed to load URL ";
constexpr char kClosing[] = ").</h2></body></html>";

// The page for already-escaped pieces; the opening and closing are pinned
// byte for byte by the Ordinary case below.
std::string Page(const std::string& url,
                 const std::string& text,
                 const std::string& code) {
  // Does no escaping, so that the expected text does not depend on the code under test. Page("u",
  // "t", "-4") reads "Failed to load URL u with error t (-4)." inside the markup.
  return kOpening + url + " with error " + text + " (" + code + kClosing;
}

struct LoadErrorCase {
  const char* name;
  // Both texts are raw, as the engine would report them. They can be given as UTF-8 or UTF-16
  // literals; an unpaired surrogate needs the latter.
  CefString failed_url;
  CefString error_text;
  // A plain integer, so that the table can hold numbers that are not named error codes, such as
  // 404 or INT32_MIN.
  int32_t error_code;
  // UTF-8 bytes; none when nothing is shown.
  std::optional<std::string> expected_page;
};

void PrintTo(const LoadErrorCase& c, std::ostream* os) {
  *os << c.name;
}

// Some literals are split because a hex escape takes in all hex digits that follow: without the
// break after "\xBC", the "c" of "cher" would become part of the escape. The strings with a NUL
// give their length, 3, since they would otherwise end at the NUL. An unpaired surrogate comes out
// as EF BF BD, the UTF-8 form of U+FFFD. Input that already looks escaped gets no special
// treatment: "&amp;" becomes "&amp;amp;".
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
    // A document needs an address to be shown under.
    {"EmptyUrl", "", "ERR_FAILED", ERR_FAILED, std::nullopt},
    {"BothEmpty", "", "", ERR_FAILED, std::nullopt},
    // Codes are printed as given, whatever their sign or size.
    {"CodeZero", "u", "t", static_cast<int32_t>(ERR_NONE), Page("u", "t", "0")},
    {"CodeNextToAborted", "u", "t", -4, Page("u", "t", "-4")},
    {"CodeMinusTwo", "u", "t", -2, Page("u", "t", "-2")},
    {"CodePositive", "u", "t", 404, Page("u", "t", "404")},
    {"CodeOne", "u", "t", 1, Page("u", "t", "1")},
    {"CodeMin", "u", "t", INT32_MIN, Page("u", "t", "-2147483648")},
    {"CodeMax", "u", "t", INT32_MAX, Page("u", "t", "2147483647")},
};

// A browser whose client is the shell's handler; the test plays the
// engine through its view.
template <class Base>
class LoadErrorFixture : public CoreFixtureT<Base> {
 protected:
  using Fixture = CoreFixtureT<Base>;

  void SetUp() override {
    Fixture::SetUp();
    Fixture::Start(nullptr);
    Fixture::CreateBrowser(new ShellHandler(), "http://example.test/");
    view_ = Fixture::backend().View(1);
    ASSERT_NE(view_, nullptr);
  }

  void LoadFailed(const cef_core::FrameInfo& frame,
                  int32_t error_code,
                  const CefString& error_text,
                  const CefString& failed_url) {
    cef_core::LoadFailure failure(static_cast<cef_errorcode_t>(error_code),
                                  failed_url, frame);
    // The text as the case gives it, odd or hostile, not the list's name.
    failure.error_name = error_text;
    view_->events().LoadFailed(failure);
  }

  // Set by SetUp and not deleted here; the backend hands it out.
  RecordingView* view_ = nullptr;
};

// The fixture takes its gtest base as a parameter, so the table tests and the plain tests below
// share one set-up.
class LoadErrorPageTest
    : public LoadErrorFixture<::testing::TestWithParam<LoadErrorCase>> {};

TEST_P(LoadErrorPageTest, FailingFrameGetsTheExactPage) {
  const LoadErrorCase& c = GetParam();
  LoadFailed(cef_core::FrameInfo(), c.error_code, c.error_text, c.failed_url);

  if (!c.expected_page) {
    EXPECT_THAT(view_->documents(), ::testing::IsEmpty());
    return;
  }
  // The page is shown under the address that failed, as given.
  ASSERT_EQ(view_->documents().size(), 1u);
  const std::string expected = *c.expected_page + " " + c.failed_url.ToString();
  EXPECT_EQ(view_->documents()[0].size(), expected.size());
  EXPECT_EQ(view_->documents()[0], expected);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         LoadErrorPageTest,
                         ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

using LoadErrorTest = LoadErrorFixture<::testing::Test>;

// An aborted load was stopped on purpose (navigation away, stop button):
// the frame keeps what it shows.
TEST_F(LoadErrorTest, AbortedLoadShowsNothing) {
  for (const char* text : {"ERR_ABORTED", "", "<odd & text>"}) {
    SCOPED_TRACE(text);
    LoadFailed(cef_core::FrameInfo(), ERR_ABORTED, text,
               "http://example.test/");
  }
  EXPECT_THAT(view_->documents(), ::testing::IsEmpty());
}

// A sub-frame's failure is shown in that frame, under its failed address;
// the main frame keeps its document, and an aborted frame what it shows.
TEST_F(LoadErrorTest, SubFrameFailureIsShownInThatFrameOnly) {
  const cef_core::FrameInfo sub_frame =
      SubFrame(7, "http://sub.example.test/?a=<b>&c=\"d\"");
  LoadFailed(sub_frame, ERR_CONNECTION_REFUSED, "ERR_CONNECTION_REFUSED",
             sub_frame.url);
  LoadFailed(sub_frame, ERR_ABORTED, "ERR_ABORTED", sub_frame.url);
  EXPECT_THAT(view_->documents(), ::testing::IsEmpty());
  EXPECT_THAT(
      view_->frame_documents(),
      ::testing::ElementsAre(
          "7 " +
          Page("http://sub.example.test/?a=&lt;b&gt;&amp;c=&quot;d&quot;",
               "ERR_CONNECTION_REFUSED", "-102") +
          " " + sub_frame.url.ToString()));

  LoadFailed(cef_core::FrameInfo(), ERR_CONNECTION_REFUSED,
             "ERR_CONNECTION_REFUSED", "http://example.test/");
  EXPECT_EQ(view_->documents().size(), 1u);
  EXPECT_EQ(view_->frame_documents().size(), 1u);
}

}  // namespace
}  // namespace ravelune_test
