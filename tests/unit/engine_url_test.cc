#include "cef/backend_qt/base/engine_url.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <string>

namespace ravelune_test {
namespace {

// Where relative paths start from in every case: a space and a non-ASCII
// letter, so that both are seen escaped in the folder part too.
constexpr char kWorkingFolder[] = "/home/ann/my \xc3\xa4pp";

// The address is UTF-8 text as a user would write it; engine_url is the expected URL with its
// escapes in place.
struct Conversion {
  const char* label;
  const char* address;
  const char* engine_url;
};

void PrintTo(const Conversion& conversion, std::ostream* out) {
  *out << conversion.label;
}

class EngineUrlTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(EngineUrlTest, GivesTheEngineTheAddressTheValueNames) {
  const Conversion& conversion = GetParam();
  const QUrl url = backend_qt::ToEngineUrl(conversion.address,
                                           QString::fromUtf8(kWorkingFolder));
  EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(),
            conversion.engine_url);
}

// In a path, "#", "?" and "%" become %23, %3F and %25, while a file URL keeps its %23 and does not
// get %2523. "../shared/x.html" drops the last part of the working folder and gives
// /home/ann/shared/x.html. A slash before the colon, as in "./a:b.html", makes the text a path and
// not a scheme. An empty address stays empty, whereas "." gives the working folder.
INSTANTIATE_TEST_SUITE_P(
    Addresses,
    EngineUrlTest,
    ::testing::Values(
        Conversion{"RelativeFileName", "index.html",
                   "file:///home/ann/my%20%C3%A4pp/index.html"},
        Conversion{"RelativeWithDot", "./index.html",
                   "file:///home/ann/my%20%C3%A4pp/index.html"},
        Conversion{"RelativeSubfolder", "app/index.html",
                   "file:///home/ann/my%20%C3%A4pp/app/index.html"},
        Conversion{"RelativeUpward", "../shared/x.html",
                   "file:///home/ann/shared/x.html"},
        Conversion{"WorkingFolderItself", ".",
                   "file:///home/ann/my%20%C3%A4pp"},
        Conversion{"Absolute", "/opt/app/index.html",
                   "file:///opt/app/index.html"},
        Conversion{"AbsoluteUpward", "/opt/app/../b/./x.html",
                   "file:///opt/b/x.html"},
        Conversion{"DoubledSlashes", "//opt//app/x.html",
                   "file:///opt/app/x.html"},
        Conversion{"SpacesAndNonAscii", "./a b/\xc3\xbc \xe6\x97\xa5.html",
                   "file:///home/ann/my%20%C3%A4pp/a%20b/"
                   "%C3%BC%20%E6%97%A5.html"},
        // Characters that mean something in a URL are part of the name.
        Conversion{"UrlCharactersInName", "/srv/n#1?a=%.html",
                   "file:///srv/n%231%3Fa=%25.html"},
        Conversion{"ColonAfterDotSlash", "./a:b.html",
                   "file:///home/ann/my%20%C3%A4pp/a:b.html"},
        // A missing file is still a file, never a guessed web address.
        Conversion{"LooksLikeAHost", "example.com",
                   "file:///home/ann/my%20%C3%A4pp/example.com"},
        Conversion{"WebUrl", "http://127.0.0.1:8000/a/b.html?q=1#top",
                   "http://127.0.0.1:8000/a/b.html?q=1#top"},
        Conversion{"FileUrl", "file:///opt/app/index.html",
                   "file:///opt/app/index.html"},
        Conversion{"FileUrlKeepsItsEscapes", "file:///opt/a%20b/%23.html",
                   "file:///opt/a%20b/%23.html"},
        Conversion{"AboutBlank", "about:blank", "about:blank"},
        Conversion{"DataUrl", "data:text/html,hello", "data:text/html,hello"},
        Conversion{"SchemeWithPlusAndDot", "view-source+x.y:z",
                   "view-source+x.y:z"},
        Conversion{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<Conversion>& info) {
      // The label becomes part of the test's name, so it has to be unique and made of letters,
      // digits or underscores.
      return std::string(info.param.label);
    });

// A folder that holds an index.html is an app: its start page opens, and
// the folder stays the app's (the page's own folder). Anything else named
// by a path is loaded as it is named.
TEST(EngineUrlFolderTest, AFolderWithAnIndexOpensIt) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QDir dir(root.path());
  for (const char* folder : {"app", "empty", "odd/index.html"})
    ASSERT_TRUE(dir.mkpath(QString::fromLatin1(folder)));
  for (const char* file : {"index.html", "app/index.html"}) {
    QFile page(dir.filePath(QString::fromLatin1(file)));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  }
  const std::string top = QDir(root.path()).canonicalPath().toStdString();
  const struct {
    const char* address;
    std::string path;
  } cases[] = {
      {"app", top + "/app/index.html"},
      {"app/", top + "/app/index.html"},
      {".", top + "/index.html"},
      {"app/..", top + "/index.html"},
      {"empty", top + "/empty"},
      {"odd", top + "/odd"},
      {"app/index.html", top + "/app/index.html"},
      {"missing", top + "/missing"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(backend_qt::ToEngineUrl(c.address, QString::fromStdString(top))
                  .toLocalFile()
                  .toStdString(),
              c.path)
        << c.address;
  }
  const std::string folder_url = "file://" + top + "/app";
  EXPECT_EQ(backend_qt::ToEngineUrl(folder_url, QString()).toString(),
            QString::fromStdString(folder_url))
      << "a URL is loaded as it is";
}

// Only a scheme the engine shows no page of gets the note, which names the
// file the address may have meant; a file name is no scheme, however it
// reads.
TEST(EngineUrlSchemeTest, OnlySchemesTheEngineShowsNoPageOfGetTheNote) {
  const struct {
    const char* address;
    const char* unopened;
  } cases[] = {
      {"a:b.html", "a"},
      {"Mailto:ann@example.com", "mailto"},
      {"view-source+x.y:z", "view-source+x.y"},
      {"HTTPS://example.com/", ""},
      {"qrc:/ravelune/page.html", ""},
      {"view-source:file:///opt/app/index.html", ""},
      {"about:blank", ""},
      {"./a:b.html", ""},
      {"1a:b.html", ""},
      {":b.html", ""},
      {"index.html", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const std::string address = c.address;
    const std::string scheme = c.unopened;
    const std::string note =
        scheme.empty() ? std::string()
                       : "ravelune: not opened: " + address +
                             "; the shell opens no " + scheme +
                             ": addresses, and a file of that name is "
                             "--url=./" +
                             address + "\n";
    EXPECT_EQ(backend_qt::UnopenedAddressNote(address), note) << address;
  }
}

}  // namespace
}  // namespace ravelune_test
