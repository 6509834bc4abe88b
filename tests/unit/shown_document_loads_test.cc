// Which ended loads are those of documents the runtime showed itself, so
// that none of them is taken for the page's failure.

#include "cef/backend_qt/browser/shown_document_loads.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <ostream>
#include <vector>

namespace ravelune_test {
namespace {

constexpr char kShown[] = "data:text/html;charset=utf-8,error";

// "show" is the runtime's WillShow; any other step is a load started at
// that address.
struct LoadCase {
  const char* label;
  std::vector<const char*> steps;
  const char* ended;
  bool shown_document;
};

void PrintTo(const LoadCase& load_case, std::ostream* out) {
  *out << load_case.label;
}

class ShownDocumentLoadsTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ShownDocumentLoadsTest, TellsTheShownDocumentFromThePagesLoads) {
  const LoadCase& load_case = GetParam();
  backend_qt::ShownDocumentLoads loads;
  for (const char* step : load_case.steps) {
    if (QLatin1String(step) == QLatin1String("show"))
      loads.WillShow();
    else
      loads.LoadStarted(QUrl(QString::fromUtf8(step)));
  }
  EXPECT_EQ(loads.IsShownDocument(QUrl(QString::fromUtf8(load_case.ended))),
            load_case.shown_document);
}

INSTANTIATE_TEST_SUITE_P(
    Loads,
    ShownDocumentLoadsTest,
    ::testing::Values(
        LoadCase{"ShownDocument", {"show", kShown}, kShown, true},
        LoadCase{"NothingShown", {kShown}, kShown, false},
        LoadCase{"NothingStarted", {"show"}, kShown, false},
        LoadCase{"NothingAtAll", {}, "", false},
        // The page's own load started first; the document's comes after.
        LoadCase{"PagesLoadBeforeTheDocument",
                 {"show", "file:///app/b.html"},
                 "file:///app/b.html",
                 false},
        LoadCase{"DocumentAfterThePagesLoad",
                 {"show", "file:///app/b.html", kShown},
                 kShown,
                 true},
        LoadCase{"OtherAddressEnded",
                 {"show", kShown},
                 "data:text/html,other",
                 false},
        // A later load takes the document's place.
        LoadCase{"PagesLoadAfterTheDocument",
                 {"show", kShown, "file:///app/b.html"},
                 kShown,
                 false},
        // One show stands for one load: the page loading the same data:
        // address again is the page's.
        LoadCase{"SameAddressLoadedAgain",
                 {"show", kShown, kShown},
                 kShown,
                 false},
        LoadCase{"ShownTwice", {"show", kShown, "show", kShown}, kShown, true}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace ravelune_test
