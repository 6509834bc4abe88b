// The title reported for a document, from the engine's report of it: as
// the engine gave it, the address of a source view, or none where only the
// document can tell whether it has a title.

#include "cef/backend_qt/browser/reported_title.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <optional>
#include <ostream>

namespace ravelune_test {
namespace {

struct TitleCase {
  const char* label;
  const char* url;
  const char* engine_title;
  // Null where the document must be asked.
  const char* reported;
};

void PrintTo(const TitleCase& title_case, std::ostream* out) {
  *out << title_case.label;
}

class ReportedTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ReportedTitleTest, ReportsWhatChromiumWould) {
  const TitleCase& title_case = GetParam();
  const std::optional<QString> reported =
      backend_qt::ReportedTitle(QUrl(QString::fromUtf8(title_case.url)),
                                QString::fromUtf8(title_case.engine_title));
  if (!title_case.reported) {
    EXPECT_FALSE(reported) << reported->toStdString();
    return;
  }
  ASSERT_TRUE(reported);
  EXPECT_EQ(reported->toStdString(), title_case.reported);
}

INSTANTIATE_TEST_SUITE_P(
    Titles,
    ReportedTitleTest,
    ::testing::Values(
        TitleCase{"PagesTitle", "file:///app/index.html", "Start", "Start"},
        TitleCase{"EmptyTitle", "file:///app/index.html", "", ""},
        // The engine's address text, or a title that happens to be in it.
        TitleCase{"FileNameAsTitle", "file:///app/index.html", "index.html",
                  nullptr},
        TitleCase{"AddressWithoutScheme", "file:///app/index.html",
                  "app/index.html", nullptr},
        TitleCase{"WholeAddress", "http://127.0.0.1:8000/a.html",
                  "http://127.0.0.1:8000/a.html", nullptr},
        TitleCase{"WordOfTheAddress", "file:///app/index.html", "app", nullptr},
        TitleCase{"DecodedNameInTheAddress", "file:///app/a%20b/%C3%BC.html",
                  "a b/\xc3\xbc.html", nullptr},
        TitleCase{"OtherCaseIsNoPartOfTheAddress", "file:///app/index.html",
                  "INDEX.HTML", "INDEX.HTML"},
        // A source view is named by its whole address, escaped.
        TitleCase{"SourceView", "view-source:file:///app/a%20b.html",
                  "a b.html", "view-source:file:///app/a%20b.html"},
        TitleCase{"SourceViewWithATitle", "view-source:http://127.0.0.1/",
                  "Start", "view-source:http://127.0.0.1/"}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace ravelune_test
