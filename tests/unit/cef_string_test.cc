/*
 * Checks the conversions between UTF-8, UTF-16 and wide strings, on their own and through
 * CefString, with most of the weight on ill-formed input. Tables of named cases feed parameterised
 * tests, one fixture for each direction, and a few plain tests cover null pointers, embedded NULs
 * and equality. Results and expected values both pass through Units before they are compared, so a
 * mismatch prints as hex code units instead of unreadable text.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "include/cef_base.h"

namespace {

// Hex dump of code units, so a failing case shows exactly what differs.
template <class String>
std::string Units(const String& s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (auto unit : s) {
    // Going through the unsigned type of the same width stops sign extension. Where char is
    // signed, the byte C3 is -61 and would otherwise widen to a long run of F digits ending in C3.
    const auto value = static_cast<unsigned long>(  // NOLINT(runtime/int)
        static_cast<std::make_unsigned_t<decltype(unit)>>(unit));
    std::string digits;
    // Takes the lowest four bits each round and puts the digit in front, so E9 gives 9, then E9.
    // The digits.empty() test forces one round for a zero unit, which prints as 0; without it an
    // embedded NUL would leave no digit.
    for (unsigned long v = value; v || digits.empty(); v >>= 4)  // NOLINT
      digits.insert(digits.begin(), kHex[v & 0xF]);
    out += (out.empty() ? "" : " ") + digits;
  }
  return out;
}

// Serves both directions: the table decides which string is the input and which the expected
// result. The strings are objects rather than pointers so that cases with an embedded NUL keep
// their full length. The name ends up in the test's name, so it must be unique within its table
// and hold only letters, digits and underscores.
struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Utf8Case.
void PrintTo(const Utf8Case& c, std::ostream* os) {
  *os << c.name;
}

// UTF-8 in, UTF-16 out. Each byte of an ill-formed sequence becomes one
// U+FFFD, and decoding picks up again right after it, so no well-formed
// character next to garbage is ever lost.
const Utf8Case kFromUtf8[] = {
    {"Empty", "", u""},
    {"Ascii", "Hello, world!", u"Hello, world!"},
    {"Delete", "\x7F", u"\x007F"},
    {"TwoByteFirst", "\xC2\x80", u"\u0080"},
    {"TwoByte", "\xC3\xA9", u"\u00E9"},
    {"TwoByteLast", "\xDF\xBF", u"\u07FF"},
    {"ThreeByteFirst", "\xE0\xA0\x80", u"\u0800"},
    {"ThreeByte", "\xE2\x82\xAC", u"\u20AC"},
    {"ThreeByteBeforeSurrogates", "\xED\x9F\xBF", u"\uD7FF"},
    {"ThreeByteAfterSurrogates", "\xEE\x80\x80", u"\uE000"},
    {"ThreeByteLast", "\xEF\xBF\xBF", u"\uFFFF"},
    {"ByteOrderMark", "\xEF\xBB\xBF", u"\uFEFF"},
    {"FourByteFirst", "\xF0\x90\x80\x80", u"\U00010000"},
    {"FourByte", "\xF0\x9F\x98\x80", u"\U0001F600"},
    {"FourByteLast", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    {"Mixed", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z",
     u"a\u00E9\u20AC\U0001F600z"},
    {"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"OnlyNul", std::string(1, '\0'), std::u16string(1, u'\0')},
    // Overlong forms.
    {"OverlongSlashTwoBytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"OverlongNulTwoBytes", "\xC0\x80", u"\uFFFD\uFFFD"},
    {"OverlongC1", "\xC1\xBF", u"\uFFFD\uFFFD"},
    {"OverlongThreeBytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"OverlongFourBytes", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"OverlongThenAscii", "\xC0\xAF/", u"\uFFFD\uFFFD/"},
    // Cut short, at the end or by another character.
    {"TruncatedTwoAtEnd", "a\xC3", u"a\uFFFD"},
    {"TruncatedThreeAtEnd", "a\xE2\x82", u"a\uFFFD\uFFFD"},
    {"TruncatedFourAtEnd", "a\xF0\x9F\x98", u"a\uFFFD\uFFFD\uFFFD"},
    {"TruncatedThenAscii", "\xE2\x82z", u"\uFFFD\uFFFDz"},
    {"TruncatedThenTwoByte", "\xF0\x9F\x98\xC3\xA9",
     u"\uFFFD\uFFFD\uFFFD\u00E9"},
    {"TruncatedThenFourByte", "\xE2\xF0\x9F\x98\x80", u"\uFFFD\U0001F600"},
    {"LeadThenNul", std::string("\xC3\0", 2), std::u16string(u"\uFFFD\0", 2)},
    // Surrogate code points have no place in UTF-8.
    {"HighSurrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"LowSurrogate", "\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
    {"EncodedPair", "\xED\xA0\xBD\xED\xB8\x80",
     u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    // Bytes that never start anything.
    {"LoneContinuation", "\x80", u"\uFFFD"},
    {"ContinuationRun", "a\x80\xBFz", u"a\uFFFD\uFFFDz"},
    {"BeyondUnicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"LeadF5", "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"FiveByteForm", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"ByteFE", "\xFE", u"\uFFFD"},
    {"ByteFF", "\xFFz", u"\uFFFDz"},
};

class FromUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(FromUtf8Test, DecodesToTheExpectedCodeUnits) {
  const Utf8Case& c = GetParam();
  // The free function, the constructor and FromString must agree on each case. For E2 F0 9F 98 80,
  // the lead E2 lacks its continuation bytes and gives FFFD, then the other four bytes decode to
  // U+1F600, so all three give FFFD D83D DE00.
  EXPECT_EQ(Units(CefUTF8ToUTF16(c.utf8)), Units(c.utf16));
  EXPECT_EQ(Units(CefString(c.utf8).ToString16()), Units(c.utf16));
  CefString assigned;
  assigned.FromString(c.utf8);
  EXPECT_EQ(Units(assigned.ToString16()), Units(c.utf16));
}

// What comes out is always well formed, so it survives a second trip
// unchanged.
TEST_P(FromUtf8Test, OutputRoundTrips) {
  // The trip starts from the decoded text because ill-formed input bytes cannot come back: FF
  // becomes FFFD, which encodes as EF BF BD and decodes to FFFD again.
  const std::u16string utf16 = CefUTF8ToUTF16(GetParam().utf8);
  EXPECT_EQ(Units(CefUTF8ToUTF16(CefUTF16ToUTF8(utf16))), Units(utf16));
}

// Runs both tests above once for each row of the table, with the row's name as the suffix.
INSTANTIATE_TEST_SUITE_P(Cases,
                         FromUtf8Test,
                         ::testing::ValuesIn(kFromUtf8),
                         [](const auto& info) { return info.param.name; });

// UTF-16 in, UTF-8 out: every surrogate without its partner becomes one
// U+FFFD (EF BF BD), and what follows it is kept.
const Utf8Case kToUtf8[] = {
    {"Empty", "", u""},
    {"Ascii", "plain", u"plain"},
    {"TwoAndThreeByte", "\xC3\xA9\xE2\x82\xAC", u"\u00E9\u20AC"},
    {"Pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
    {"FirstPair", "\xF0\x90\x80\x80", u"\xD800\xDC00"},
    {"LastPair", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
    {"LoneHighAtEnd", "a\xEF\xBF\xBD", u"a\xD800"},
    {"LoneHighThenAscii", "\xEF\xBF\xBDz", u"\xD800z"},
    {"LoneLow", "\xEF\xBF\xBDz", u"\xDC00z"},
    {"ReversedPair", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDC00\xD800"},
    {"TwoHighsThenLow", "\xEF\xBF\xBD\xF0\x90\x80\x80", u"\xD800\xD800\xDC00"},
    {"PairThenLoneLow", "\xF0\x90\x80\x80\xEF\xBF\xBD", u"\xD800\xDC00\xDC00"},
    {"HighThenNul", std::string("\xEF\xBF\xBD\0", 4),
     std::u16string(u"\xD800\0", 2)},
    {"EmbeddedNul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"ReplacementItself", "\xEF\xBF\xBD", u"\uFFFD"},
};

class ToUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(ToUtf8Test, EncodesToTheExpectedBytes) {
  const Utf8Case& c = GetParam();
  // A high surrogate pairs only with a low one directly after it. In D800 D800 DC00 the first unit
  // stands alone and gives EF BF BD, while the other two join to U+10000, which is F0 90 80 80.
  EXPECT_EQ(Units(CefUTF16ToUTF8(c.utf16)), Units(c.utf8));
  EXPECT_EQ(Units(CefString(c.utf16).ToString()), Units(c.utf8));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ToUtf8Test,
                         ::testing::ValuesIn(kToUtf8),
                         [](const auto& info) { return info.param.name; });

// Like Utf8Case, used in both directions: utf16 is the input in kToWide and the expected result in
// kFromWide.
struct WideCase {
  const char* name;
  std::u16string utf16;
  std::wstring wide;
};

void PrintTo(const WideCase& c, std::ostream* os) {
  *os << c.name;
}

// On Linux wchar_t holds code points: pairs are joined, lone halves become
// U+FFFD.
const WideCase kToWide[] = {
    {"Ascii", u"abc", L"abc"},
    {"Bmp", u"\u00E9\u20AC", L"\u00E9\u20AC"},
    {"Pair", u"\xD83D\xDE00", std::wstring(1, wchar_t{0x1F600})},
    {"LoneHigh", u"\xD800z", std::wstring{wchar_t{0xFFFD}, L'z'}},
    {"LoneLow", u"\xDC00", std::wstring(1, wchar_t{0xFFFD})},
    {"EmbeddedNul", std::u16string(u"a\0b", 3), std::wstring(L"a\0b", 3)},
};

class ToWideTest : public ::testing::TestWithParam<WideCase> {};

TEST_P(ToWideTest, ConvertsToCodePoints) {
  // The expected strings hold one wide unit for each code point, which takes a four-byte wchar_t.
  if (sizeof(wchar_t) != 4)
    GTEST_SKIP() << "wchar_t holds UTF-16 here";
  EXPECT_EQ(Units(CefString(GetParam().utf16).ToWString()),
            Units(GetParam().wide));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ToWideTest,
                         ::testing::ValuesIn(kToWide),
                         [](const auto& info) { return info.param.name; });

// Values that are no code point (a surrogate, anything above 10FFFF, a negative number) each
// become one FFFD. An upper bound alone would miss -1 where wchar_t is signed. 1F600 splits into a
// pair: less 10000 it is F600, whose upper bits 3D give D83D and whose lower ten bits 200 give
// DE00.
const WideCase kFromWide[] = {
    {"Ascii", u"abc", L"abc"},
    {"NonBmp", u"\xD83D\xDE00", std::wstring(1, wchar_t{0x1F600})},
    {"SurrogateValue", u"\uFFFD", std::wstring(1, wchar_t{0xD800})},
    {"BeyondUnicode", u"\uFFFDz", std::wstring{wchar_t{0x110000}, L'z'}},
    {"Negative", u"\uFFFD", std::wstring(1, static_cast<wchar_t>(-1))},
    {"EmbeddedNul", std::u16string(u"a\0b", 3), std::wstring(L"a\0b", 3)},
};

class FromWideTest : public ::testing::TestWithParam<WideCase> {};

TEST_P(FromWideTest, ConvertsFromCodePoints) {
  if (sizeof(wchar_t) != 4)
    GTEST_SKIP() << "wchar_t holds UTF-16 here";
  EXPECT_EQ(Units(CefString(GetParam().wide).ToString16()),
            Units(GetParam().utf16));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         FromWideTest,
                         ::testing::ValuesIn(kFromWide),
                         [](const auto& info) { return info.param.name; });

TEST(CefStringTest, NarrowPointerStopsAtNulAndAcceptsNull) {
  // The casts choose between the char and char16_t overloads, which a bare nullptr could not do.
  EXPECT_TRUE(CefString(static_cast<const char*>(nullptr)).empty());
  EXPECT_TRUE(CefString(static_cast<const char16_t*>(nullptr)).empty());
  // A pointer carries no length, so reading ends at the first NUL after two characters; the
  // std::string below brings its length of 5 along.
  EXPECT_EQ(CefString("ab\0cd").length(), 2u);
  EXPECT_EQ(CefString(std::string("ab\0cd", 5)).length(), 5u);
}

TEST(CefStringTest, EqualityComparesCodeUnits) {
  // Equal although the sources differ in encoding: C3 A9 decodes to the single unit E9.
  EXPECT_EQ(CefString("\xC3\xA9"), CefString(u"\u00E9"));
  EXPECT_NE(CefString(u"e\u0301"), CefString(u"\u00E9")) << "no normalisation";
  // A trailing NUL counts as a unit, so lengths 2 and 1 differ.
  EXPECT_NE(CefString(std::u16string(u"a\0", 2)), CefString(u"a"));
}

}  // namespace
