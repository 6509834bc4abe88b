// The name a download is offered under, from what a page or server
// suggests: the cases are those measured with Chromium's own downloads.

#include <gtest/gtest.h>

#include <QString>

#include <ostream>

#include "cef/backend_qt/profile/download_name.h"

namespace ravelune_test {
namespace {

using backend_qt::SafeDownloadName;

// The texts are UTF-16 so that a row can hold half a surrogate pair, which valid UTF-8 cannot
// express.
struct NameCase {
  const char* name;
  const char16_t* suggested;
  const char16_t* offered;
};

// Some rows show the order of the rules. In "../../escape.txt" the slashes become "_", giving
// ".._.._escape.txt", and then the leading dots go, leaving "_.._escape.txt". In "name.txt. . "
// the last space becomes "_", so the dot before it is no longer at the end and stays. A lone "/"
// ends as "download", but a lone "~" stays as "_".
const NameCase kNameCases[] = {
    {"plain", u"report.pdf", u"report.pdf"},
    {"parent_folders", u"../../escape.txt", u"_.._escape.txt"},
    {"home_autostart", u"~/.config/autostart/evil.desktop",
     u"__.config_autostart_evil.desktop"},
    {"home_dotfile", u"~/.bash_aliases", u"__.bash_aliases"},
    {"absolute", u"/tmp/abs.txt", u"_tmp_abs.txt"},
    {"backslashes", u"..\\..\\windows.txt", u"_.._windows.txt"},
    {"leading_dot", u".hidden", u"hidden"},
    {"trailing_dot", u"x.txt.", u"x.txt"},
    {"dots_only", u"...", u"download"},
    {"empty", u"", u"download"},
    {"slash_only", u"/", u"download"},
    {"dot_slash", u"./", u"download"},
    {"slash_dot", u"/.", u"download"},
    {"backslash_only", u"\\", u"download"},
    {"leading_slash", u"/x", u"_x"},
    {"trailing_slash", u"x/", u"x_"},
    {"tilde_only", u"~", u"_"},
    {"leading_tilde", u"~x.txt", u"_x.txt"},
    {"inner_tildes", u"a~b~.txt", u"a~b~.txt"},
    {"leading_space", u"  spaced.txt", u"_ spaced.txt"},
    {"trailing_space", u"name.txt. . ", u"name.txt. ._"},
    {"right_to_left_override", u"invoice\u202etxt.desktop",
     u"invoice_txt.desktop"},
    {"zero_width_joiner", u"a\u200db.txt", u"a_b.txt"},
    {"newline", u"a\nb.txt", u"a_b.txt"},
    {"escape", u"a\x1b[31mb.txt", u"a_[31mb.txt"},
    {"delete",
     u"a\x7f"
     u"b.txt",
     u"a_b.txt"},
    {"non_character", u"a\ufffeb.txt", u"a_b.txt"},
    // Written as the replacement character, never as half a character.
    {"unpaired_surrogate",
     u"a\xd800"
     u"b.txt",
     u"a\ufffdb.txt"},
    {"shell_and_dialog_patterns", u"a:b*c?d\"e<f>g|h.txt",
     u"a_b_c_d_e_f_g_h.txt"},
    {"reserved_on_windows_kept", u"con.txt", u"con.txt"},
    {"beyond_ascii_kept", u"Grüße, 日本.txt", u"Grüße, 日本.txt"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}

class DownloadNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(DownloadNameTest, OffersAFileName) {
  const NameCase& c = GetParam();
  // fromUtf16 without a length reads up to the terminating zero, so a row cannot hold a null
  // character.
  EXPECT_EQ(SafeDownloadName(QString::fromUtf16(c.suggested)),
            QString::fromUtf16(c.offered));
}

INSTANTIATE_TEST_SUITE_P(Names,
                         DownloadNameTest,
                         testing::ValuesIn(kNameCases),
                         [](const testing::TestParamInfo<NameCase>& info) {
                           // GoogleTest needs these names to be unique and made of ASCII letters,
                           // digits and underscores.
                           return std::string(info.param.name);
                         });

// Counts copies of part, not UTF-16 units: 62 copies of an emoji are 124 units.
QString Repeated(const QString& part, int times) {
  QString text;
  for (int i = 0; i < times; ++i)
    text += part;
  return text;
}

// The limit counts UTF-8 bytes, and ".txt" takes 4 of them. 251 + 4 is exactly 255; 125 two-byte
// letters make 254, as one more would make 256; 62 four-byte characters make 252, and a 63rd would
// also make 256.
TEST(DownloadNameLengthTest, CutTo255BytesWithTheExtensionKept) {
  EXPECT_EQ(SafeDownloadName(Repeated("a", 300) + ".txt"),
            Repeated("a", 251) + ".txt");
  // Two bytes a character: never cut inside one.
  EXPECT_EQ(SafeDownloadName(Repeated(QString::fromUtf16(u"ü"), 200) + ".txt"),
            Repeated(QString::fromUtf16(u"ü"), 125) + ".txt");
  // Four bytes and two UTF-16 units a character.
  EXPECT_EQ(SafeDownloadName(Repeated(QString::fromUtf16(u"😀"), 100) + ".txt"),
            Repeated(QString::fromUtf16(u"😀"), 62) + ".txt");
  EXPECT_EQ(SafeDownloadName(Repeated("b", 300)), Repeated("b", 255));
  // An extension that leaves no room for a name is cut with it.
  const QString long_extension = "x." + Repeated("e", 300);
  // left() counts UTF-16 units, which equal bytes here because the text is ASCII: "x." and 253
  // letters remain.
  EXPECT_EQ(SafeDownloadName(long_extension), long_extension.left(255));
  // Exactly 255 bytes, so nothing may be cut.
  const QString at_limit = Repeated("c", 251) + ".txt";
  EXPECT_EQ(SafeDownloadName(at_limit), at_limit);
}

// With ten million characters, a cut that measures the whole name again for each character removed
// would take far too long to go unnoticed.
TEST(DownloadNameLengthTest, AVeryLongNameIsCutToo) {
  const QString offered = SafeDownloadName(Repeated("d", 10'000'000) + ".bin");
  EXPECT_EQ(offered, Repeated("d", 251) + ".bin");
}

}  // namespace
}  // namespace ravelune_test
