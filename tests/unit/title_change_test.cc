/*
 * Checks that a page title reported by the engine ends up, byte for byte, in the caption
 * properties of a real X window. The fixture opens the display, creates a window and hands both to
 * the recording platform before it starts a browser with a ShellHandler. Each test then raises
 * TitleChanged on the view and reads the properties back through the same connection. X errors are
 * counted during the test and must be zero at teardown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "handler/shell_handler.h"
#include "tests/unit/core_fixture.h"

// Last: Xlib defines macros (None, Bool, Status) that break GoogleTest.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace ravelune_test {
namespace {

// Xlib passes no user data to an error handler, so the count has to be global. SetUp resets it for
// each test.
int g_x_errors = 0;

// Xlib's default handler ends the process on an error; this one counts it so that the test can
// report it. Xlib ignores the return value.
int CountXError(Display*, XErrorEvent*) {
  ++g_x_errors;
  return 0;
}

// Reads back what a window manager would read: the caption properties of a
// real window on the display the test runs under (Xvfb in CI).
class TitleChangeXTest : public CoreFixture {
 protected:
  // The display and window must be in the platform before the browser is created. If SetUp stops
  // early, TearDown still runs, with display_ possibly null.
  void SetUp() override {
    CoreFixture::SetUp();
    // A missing display must not pass for checked captions; skipping takes
    // an explicit word.
    const char* opt_out = std::getenv("RAVELUNE_SKIP_X_TESTS");
    // Just the exact value "1" permits skipping; with any other value a missing display is a
    // failure.
    const bool may_skip = opt_out && std::string(opt_out) == "1";
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
      if (may_skip)
        GTEST_SKIP() << "DISPLAY is not set and RAVELUNE_SKIP_X_TESTS=1";
      FAIL() << "DISPLAY is not set: run under Xvfb to check captions, or "
                "set RAVELUNE_SKIP_X_TESTS=1 to skip them";
    }
    display_ = XOpenDisplay(name);
    if (!display_) {
      if (may_skip)
        GTEST_SKIP() << "cannot open X display " << name
                     << " and RAVELUNE_SKIP_X_TESTS=1";
      FAIL() << "cannot open X display " << name
             << "; set RAVELUNE_SKIP_X_TESTS=1 to skip the caption tests";
    }
    previous_handler_ = XSetErrorHandler(CountXError);
    g_x_errors = 0;
    window_ = NewWindow();
    platform().xdisplay = display_;
    platform().window_handle = window_;
    handler_ = new ShellHandler();
    Start(nullptr);
    CreateBrowser(handler_, "a.html");
    ASSERT_NE(backend().View(1), nullptr);
  }

  // The engine reports the page's title.
  void TitleChanged(const CefString& title) {
    backend().View(1)->events().TitleChanged(title);
  }

  void TearDown() override {
    // The window goes before the display it was shown on.
    CefShutdown();
    handler_ = nullptr;
    if (display_) {
      // X errors arrive asynchronously. The round trip brings in those of earlier requests while
      // the counting handler is still installed and before the count is read.
      XSync(display_, False);
      EXPECT_EQ(g_x_errors, 0) << "the handler caused X errors";
      XSetErrorHandler(previous_handler_);
      XCloseDisplay(display_);
    }
    CoreFixture::TearDown();
  }

  // The window is never mapped; properties can be set and read without that.
  Window NewWindow() {
    return XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 64,
                               48, 0, 0, 0);
  }

  struct Property {
    Atom type;
    int format;
    std::string bytes;
  };

  // Returns nullopt when the property is absent, which Xlib reports as success with type None. A
  // property that is set but empty gives a value with no bytes, so the two cases stay apart. The
  // limit of 1 << 24 units is 64 MiB.
  std::optional<Property> ReadProperty(Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;  // NOLINT(runtime/int): Xlib's type.
    unsigned long after = 0;  // NOLINT(runtime/int)
    unsigned char* data = nullptr;
    // The length is in 32-bit units; large enough for any title here.
    const int status = XGetWindowProperty(
        display_, window, property, 0, 1 << 24, False, AnyPropertyType, &type,
        &format, &items, &after, &data);
    std::optional<Property> result;
    if (status == Success && type != None) {
      // The item count equals the byte count when the format is 8, which ExpectCaption checks.
      result = Property{type, format,
                        std::string(reinterpret_cast<char*>(data), items)};
    }
    if (data)
      XFree(data);
    return result;
  }

  // False makes the server create a missing atom, so the lookup works before anything has set the
  // property.
  Atom NetWmName() { return XInternAtom(display_, "_NET_WM_NAME", False); }
  Atom Utf8String() { return XInternAtom(display_, "UTF8_STRING", False); }

  // WM_NAME is expected to have the UTF8_STRING type too, not the older STRING.
  void ExpectCaption(Window window, const std::string& expected) {
    for (Atom property : {NetWmName(), Atom{XA_WM_NAME}}) {
      SCOPED_TRACE(property == XA_WM_NAME ? "WM_NAME" : "_NET_WM_NAME");
      const std::optional<Property> caption = ReadProperty(window, property);
      ASSERT_TRUE(caption.has_value()) << "caption not set";
      EXPECT_EQ(caption->type, Utf8String());
      EXPECT_EQ(caption->format, 8);
      EXPECT_EQ(caption->bytes.size(), expected.size());
      // Comparing inside EXPECT_TRUE keeps a mismatch from printing both titles, which can be
      // 18,000 bytes long.
      EXPECT_TRUE(caption->bytes == expected)
          << "caption differs from the title";
    }
  }

  Display* display_ = nullptr;
  XErrorHandler previous_handler_ = nullptr;
  Window window_ = 0;
  CefRefPtr<ShellHandler> handler_;
};

// Each round adds 7 UTF-16 units, the emoji taking two, so the title has 10,500 units.
std::u16string LongTitle() {
  std::u16string title;
  for (int i = 0; i < 1500; ++i)
    title += u"ab\u00E9\u20AC\U0001F600 ";
  return title;
}

// The same text takes 2 + 2 + 3 + 4 + 1 = 12 bytes a round, 18,000 in all.
std::string LongTitleUtf8() {
  std::string title;
  for (int i = 0; i < 1500; ++i)
    title += "ab\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 ";
  return title;
}

struct TitleCase {
  const char* name;
  std::u16string title;
  std::string expected;  // UTF-8 bytes of both properties.
};

void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << c.name;
}

// The embedded NUL needs the explicit length, 6 + 1 + 5 = 12, or the literal would end at
// "before". An unpaired surrogate has no UTF-8 form and is expected as U+FFFD, the bytes EF BF BD.
const TitleCase kTitles[] = {
    {"Ordinary", u"Ravelune \u2014 Start", "Ravelune \xE2\x80\x94 Start"},
    {"Empty", u"", ""},
    {"Markup", u"<b>&amp;\"'</b>", "<b>&amp;\"'</b>"},
    {"Latin1", u"Caf\u00E9", "Caf\xC3\xA9"},
    {"NonBmp", u"\U0001F600\U00010348", "\xF0\x9F\x98\x80\xF0\x90\x8D\x88"},
    {"RightToLeft", u"\u05E9\u05DC\u05D5\u05DD \u0645\u0631\u062D\u0628\u0627",
     "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D "
     "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
    {"Whitespace", u"  tab\there  ", "  tab\there  "},
    {"EmbeddedNul", std::u16string(u"before\0after", 12),
     std::string("before\0after", 12)},
    {"Long", LongTitle(), LongTitleUtf8()},
    {"UnpairedHighSurrogate", u"a\xD800", "a\xEF\xBF\xBD"},
    {"UnpairedLowSurrogate", u"\xDC00z", "\xEF\xBF\xBDz"},
};

class TitleChangeCaptionTest : public TitleChangeXTest,
                               public ::testing::WithParamInterface<TitleCase> {
};

TEST_P(TitleChangeCaptionTest, BothCaptionPropertiesCarryTheWholeTitle) {
  // A second window on the same display shows whether the caption went to the browser's window
  // alone.
  const Window other = NewWindow();

  TitleChanged(GetParam().title);

  ExpectCaption(window_, GetParam().expected);
  EXPECT_FALSE(ReadProperty(other, NetWmName()).has_value())
      << "another window got the caption";
}

INSTANTIATE_TEST_SUITE_P(Titles,
                         TitleChangeCaptionTest,
                         ::testing::ValuesIn(kTitles),
                         [](const auto& info) { return info.param.name; });

// The second title is shorter on purpose: appending to the old value, or leaving its tail, would
// fail the size check.
TEST_F(TitleChangeXTest, LaterTitleReplacesTheEarlierOne) {
  TitleChanged("A much longer first title");
  TitleChanged("Short");
  ExpectCaption(window_, "Short");
}

TEST_F(TitleChangeXTest, NoWindowMeansNoXRequest) {
  // The handle changes after the browser exists, so the handler has to look it up when the title
  // arrives.
  platform().window_handle = kNullWindowHandle;
  TitleChanged("Title");
  // Without this round trip, an error from a bad request might not have arrived yet and the count
  // would still be zero.
  XSync(display_, False);
  EXPECT_EQ(g_x_errors, 0) << "the handler wrote to window 0";
}

TEST_F(TitleChangeXTest, NoDisplayMeansNoCaption) {
  // Just the platform's pointer is cleared; display_ stays open for the reads below and for
  // TearDown.
  platform().xdisplay = nullptr;
  TitleChanged("Title");
  EXPECT_FALSE(ReadProperty(window_, NetWmName()).has_value());
  EXPECT_FALSE(ReadProperty(window_, XA_WM_NAME).has_value());
}

}  // namespace
}  // namespace ravelune_test
