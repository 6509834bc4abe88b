// Which loads are those of the runtime's page that stands in for a page
// whose process ended, however the engine reached it.

#include "cef/backend_qt/browser/crashed_page_document.h"

#include <gtest/gtest.h>

#include <QUrl>

#include <ostream>

namespace ravelune_test {
namespace {

struct AddressCase {
  const char* label;
  QUrl url;
  bool crashed_page;
};

void PrintTo(const AddressCase& address_case, std::ostream* out) {
  *out << address_case.label;
}

// The data: address the engine gives the document it shows.
QUrl AsEngineShowsIt(const QString& document) {
  return QUrl(QStringLiteral("data:text/html;charset=UTF-8,") +
              QString::fromLatin1(QUrl::toPercentEncoding(document)));
}

class CrashedPageDocumentTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(CrashedPageDocumentTest, TellsTheRuntimesPageByItsAddress) {
  EXPECT_EQ(backend_qt::IsCrashedPageAddress(GetParam().url),
            GetParam().crashed_page);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses,
    CrashedPageDocumentTest,
    ::testing::Values(
        AddressCase{"AsTheEngineShowsIt",
                    AsEngineShowsIt(backend_qt::CrashedPageDocument()), true},
        AddressCase{
            "WithoutItsType",
            QUrl(QStringLiteral("data:,") + backend_qt::CrashedPageDocument()),
            true},
        // The client's error page is the client's.
        AddressCase{"AnotherDocument",
                    AsEngineShowsIt(QStringLiteral(
                        "<html><body bgcolor=\"white\"><h2>Failed to load URL "
                        "x with error y (-2).</h2></body></html>")),
                    false},
        AddressCase{"ItsTextElsewhere",
                    AsEngineShowsIt(backend_qt::CrashedPageDocument() +
                                    QStringLiteral("<p>more")),
                    false},
        AddressCase{"NotData",
                    QUrl(QStringLiteral("http://127.0.0.1/,") +
                         backend_qt::CrashedPageDocument()),
                    false},
        AddressCase{"ThePagesAddress",
                    QUrl(QStringLiteral("http://127.0.0.1:8000/page")), false}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace ravelune_test
