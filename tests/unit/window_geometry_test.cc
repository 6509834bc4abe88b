// Where and how large a new browser window starts: the size asked for, or
// the default one fitted to the screen's free area, and a position only
// where one was given.

#include <gtest/gtest.h>

#include <optional>

#include "cef/backend_qt/browser/window_geometry.h"

namespace ravelune_test {
namespace {

using backend_qt::InitialWindowGeometry;
using backend_qt::WindowGeometry;

// One row is one test: the four numbers and free_area go into InitialWindowGeometry, and the last
// three fields are what must come back.
struct GeometryCase {
  const char* name;
  int x, y, width, height;
  // Nullopt stands for having no screen to measure; the default size is then expected uncut and
  // not maximized.
  std::optional<QSize> free_area;
  // Checked even when maximized is true. With 1043x788 free it stays 1024x768, and only a free
  // area smaller than the default, such as 800x600, cuts it down.
  QSize size;
  bool maximized;
  // Nullopt when x and y are both 0, so that pair means no position was given; x 0 with y 40 still
  // counts as one.
  std::optional<QPoint> position;
};

// The fitting rows pin a margin of 20 pixels in each direction: 1024 + 20 = 1044 and 768 + 20 =
// 788 just fit, while one pixel less either way maximizes. A size that was asked for skips this
// test, so 1600x1200 survives on 800x600.
const GeometryCase kCases[] = {
    {"asked_size_kept_even_past_the_screen", 0, 0, 1600, 1200, QSize(800, 600),
     QSize(1600, 1200), false, std::nullopt},
    {"default_on_a_large_screen", 0, 0, 0, 0, QSize(1920, 1080),
     QSize(1024, 768), false, std::nullopt},
    {"default_with_the_margin_just_fitting", 0, 0, 0, 0, QSize(1044, 788),
     QSize(1024, 768), false, std::nullopt},
    {"default_one_pixel_too_wide_fills_the_screen", 0, 0, 0, 0,
     QSize(1043, 788), QSize(1024, 768), true, std::nullopt},
    {"default_one_pixel_too_high_fills_the_screen", 0, 0, 0, 0,
     QSize(1044, 787), QSize(1024, 768), true, std::nullopt},
    {"default_on_a_small_screen_is_bounded", 0, 0, 0, 0, QSize(800, 600),
     QSize(800, 600), true, std::nullopt},
    {"default_without_a_screen", 0, 0, 0, 0, std::nullopt, QSize(1024, 768),
     false, std::nullopt},
    {"only_a_width_is_no_size", 0, 0, 500, 0, QSize(1920, 1080),
     QSize(1024, 768), false, std::nullopt},
    {"position_given", 30, 40, 400, 300, QSize(1920, 1080), QSize(400, 300),
     false, QPoint(30, 40)},
    {"one_coordinate_is_a_position", 0, 40, 400, 300, QSize(1920, 1080),
     QSize(400, 300), false, QPoint(0, 40)},
};

class WindowGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(WindowGeometryTest, StartsWhereAndAsLargeAsAsked) {
  const GeometryCase& c = GetParam();
  CefWindowInfo window_info;
  window_info.x = c.x;
  window_info.y = c.y;
  window_info.width = c.width;
  window_info.height = c.height;
  const WindowGeometry geometry =
      InitialWindowGeometry(window_info, c.free_area);
  EXPECT_EQ(geometry.size, c.size);
  EXPECT_EQ(geometry.maximized, c.maximized);
  EXPECT_EQ(geometry.position, c.position);
}

// The row's name becomes the end of the test's name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases,
                         WindowGeometryTest,
                         ::testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ravelune_test
