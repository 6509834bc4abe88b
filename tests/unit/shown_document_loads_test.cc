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

// "show" is the runtime's WillShow, "own" the same for the runtime's own
// page; any other step is a load started at that address.
struct LoadCase {
  const char* label;
  std::vector<const char*> steps;
  const char* ended;
  bool shown_document;
  // Whether that load is the runtime's own page's, and whether that page
  // is what the page shows after the steps.
  bool runtime_page = false;
  bool shows_runtime_page = false;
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
    else if (QLatin1String(step) == QLatin1String("own"))
      loads.WillShow(true);
    else
      loads.LoadStarted(QUrl(QString::fromUtf8(step)));
  }
  const QUrl ended(QString::fromUtf8(load_case.ended));
  EXPECT_EQ(loads.IsShownDocument(ended), load_case.shown_document);
  EXPECT_EQ(loads.IsRuntimePage(ended), load_case.runtime_page);
  EXPECT_EQ(loads.ShowsRuntimePage(), load_case.shows_runtime_page);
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
        LoadCase{"ShownTwice", {"show", kShown, "show", kShown}, kShown, true},
        LoadCase{"RuntimePage", {"own", kShown}, kShown, true, true, true},
        // Asked for and not loaded yet: it already stands in.
        LoadCase{"RuntimePageAskedFor", {"own"}, kShown, false, false, true},
        // The page brought back takes its place.
        LoadCase{"RuntimePageLeft",
                 {"own", kShown, "file:///app/b.html"},
                 kShown,
                 false},
        // The client's error page after it is the client's.
        LoadCase{"ClientsDocumentAfterTheRuntimePage",
                 {"own", kShown, "show", kShown},
                 kShown,
                 true}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace ravelune_test
