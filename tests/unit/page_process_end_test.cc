// Which ends of a page's renderer process lose the page, so that the
// runtime's page stands in for it.

#include "cef/backend_qt/browser/page_process_end.h"

#include <gtest/gtest.h>

namespace ravelune_test {
namespace {

struct EndCase {
  QWebEnginePage::RenderProcessTerminationStatus status;
  bool crashed;
};

class PageProcessEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(PageProcessEndTest, EveryEndButTheNormalOneLosesThePage) {
  EXPECT_EQ(backend_qt::PageProcessCrashed(GetParam().status),
            GetParam().crashed);
}

INSTANTIATE_TEST_SUITE_P(
    Statuses,
    PageProcessEndTest,
    ::testing::Values(EndCase{QWebEnginePage::NormalTerminationStatus, false},
                      EndCase{QWebEnginePage::AbnormalTerminationStatus, true},
                      EndCase{QWebEnginePage::CrashedTerminationStatus, true},
                      EndCase{QWebEnginePage::KilledTerminationStatus, true}));

}  // namespace
}  // namespace ravelune_test
