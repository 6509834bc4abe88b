// How a page's request for a new window is read from the engine's: the way
// it is shown, and its place and size.

#include "cef/backend_qt/browser/popup_features.h"

#include <gtest/gtest.h>

#include <QRect>

#include <ostream>

namespace ravelune_test {
namespace {

using backend_qt::PopupDisposition;
using backend_qt::PopupFeatures;

TEST(PopupFeaturesTest, EachDestinationHasItsDisposition) {
  EXPECT_EQ(PopupDisposition(QWebEngineNewWindowRequest::InNewWindow),
            WOD_NEW_WINDOW);
  EXPECT_EQ(PopupDisposition(QWebEngineNewWindowRequest::InNewTab),
            WOD_NEW_FOREGROUND_TAB);
  EXPECT_EQ(PopupDisposition(QWebEngineNewWindowRequest::InNewBackgroundTab),
            WOD_NEW_BACKGROUND_TAB);
  EXPECT_EQ(PopupDisposition(QWebEngineNewWindowRequest::InNewDialog),
            WOD_NEW_POPUP);
}

struct GeometryCase {
  const char* label;
  QRect requested;
  bool set;
  int x, y, width, height;
};

void PrintTo(const GeometryCase& geometry_case, std::ostream* out) {
  *out << geometry_case.label;
}

class PopupGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(PopupGeometryTest, TakesThePlaceAndSizeAsked) {
  const GeometryCase& c = GetParam();
  const CefPopupFeatures features = PopupFeatures(c.requested);
  EXPECT_EQ(features.x_set, c.set);
  EXPECT_EQ(features.y_set, c.set);
  EXPECT_EQ(features.width_set, c.set);
  EXPECT_EQ(features.height_set, c.set);
  EXPECT_EQ(features.x, c.x);
  EXPECT_EQ(features.y, c.y);
  EXPECT_EQ(features.width, c.width);
  EXPECT_EQ(features.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Geometries,
    PopupGeometryTest,
    ::testing::Values(
        GeometryCase{"PlaceAndSize", QRect(10, 20, 300, 400), true, 10, 20, 300,
                     400},
        GeometryCase{"AtTheCorner", QRect(0, 0, 300, 400), true, 0, 0, 300,
                     400},
        GeometryCase{"PastTheScreensTopLeft", QRect(-50, -60, 300, 400), true,
                     -50, -60, 300, 400},
        // The engine gives no valid rectangle where the page asked for
        // nothing; a rectangle without width or height is none either.
        GeometryCase{"NothingAsked", QRect(), false, 0, 0, 0, 0},
        GeometryCase{"NoWidth", QRect(10, 20, 0, 400), false, 0, 0, 0, 0},
        GeometryCase{"NoHeight", QRect(10, 20, 300, 0), false, 0, 0, 0, 0}),
    [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace ravelune_test
