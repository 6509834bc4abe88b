// Which key does what to its window once the page declined it, as in
// Chromium's app windows, and the zoom levels the zoom keys go through.

#include <gtest/gtest.h>

#include "cef/backend_qt/browser/window_keys.h"
#include "cef/backend_qt/browser/zoom_steps.h"

namespace ravelune_test {
namespace {

using backend_qt::ActionForKey;
using backend_qt::WindowKeyAction;
using backend_qt::ZoomStepIn;
using backend_qt::ZoomStepOut;

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  WindowKeyAction action;
};

const KeyCase kKeyCases[] = {
    {"ctrl_plus", Qt::Key_Plus, kCtrl, WindowKeyAction::kZoomIn},
    {"ctrl_shift_equal_gives_plus", Qt::Key_Plus, kCtrl | kShift,
     WindowKeyAction::kZoomIn},
    {"ctrl_equal", Qt::Key_Equal, kCtrl, WindowKeyAction::kZoomIn},
    {"ctrl_keypad_plus", Qt::Key_Plus, kCtrl | kKeypad,
     WindowKeyAction::kZoomIn},
    {"ctrl_minus", Qt::Key_Minus, kCtrl, WindowKeyAction::kZoomOut},
    {"ctrl_keypad_minus", Qt::Key_Minus, kCtrl | kKeypad,
     WindowKeyAction::kZoomOut},
    {"ctrl_shift_minus", Qt::Key_Underscore, kCtrl | kShift,
     WindowKeyAction::kZoomOut},
    {"ctrl_0", Qt::Key_0, kCtrl, WindowKeyAction::kZoomReset},
    {"ctrl_keypad_0", Qt::Key_0, kCtrl | kKeypad, WindowKeyAction::kZoomReset},
    {"plain_plus_is_typing", Qt::Key_Plus, kNone, WindowKeyAction::kNone},
    {"alt_plus_is_nothing", Qt::Key_Plus, kAlt, WindowKeyAction::kNone},
    {"f5", Qt::Key_F5, kNone, WindowKeyAction::kReload},
    {"ctrl_r", Qt::Key_R, kCtrl, WindowKeyAction::kReload},
    {"shift_f5", Qt::Key_F5, kShift, WindowKeyAction::kReloadIgnoringCache},
    {"ctrl_f5", Qt::Key_F5, kCtrl, WindowKeyAction::kReloadIgnoringCache},
    {"ctrl_shift_r", Qt::Key_R, kCtrl | kShift,
     WindowKeyAction::kReloadIgnoringCache},
    {"plain_r_is_typing", Qt::Key_R, kNone, WindowKeyAction::kNone},
    {"alt_left", Qt::Key_Left, kAlt, WindowKeyAction::kBack},
    {"back_key", Qt::Key_Back, kNone, WindowKeyAction::kBack},
    {"plain_left_moves_the_caret", Qt::Key_Left, kNone, WindowKeyAction::kNone},
    {"ctrl_left_moves_by_word", Qt::Key_Left, kCtrl, WindowKeyAction::kNone},
    {"alt_right", Qt::Key_Right, kAlt, WindowKeyAction::kForward},
    {"forward_key", Qt::Key_Forward, kNone, WindowKeyAction::kForward},
    {"f11", Qt::Key_F11, kNone, WindowKeyAction::kToggleFullScreen},
    {"escape_is_the_pages", Qt::Key_Escape, kNone, WindowKeyAction::kNone},
    {"ctrl_w", Qt::Key_W, kCtrl, WindowKeyAction::kClose},
    {"ctrl_f4", Qt::Key_F4, kCtrl, WindowKeyAction::kClose},
    {"ctrl_shift_w_is_nothing", Qt::Key_W, kCtrl | kShift,
     WindowKeyAction::kNone},
    {"f12", Qt::Key_F12, kNone, WindowKeyAction::kDevTools},
    {"ctrl_shift_i", Qt::Key_I, kCtrl | kShift, WindowKeyAction::kDevTools},
    {"ctrl_i_is_the_pages", Qt::Key_I, kCtrl, WindowKeyAction::kNone},
};

class WindowKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeysTest, KeyGivesItsAction) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(ActionForKey(c.key, c.modifiers), c.action);
}

INSTANTIATE_TEST_SUITE_P(Keys,
                         WindowKeysTest,
                         ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return info.param.name; });

struct ZoomCase {
  const char* name;
  double from;
  double in;
  double out;
};

const ZoomCase kZoomCases[] = {
    {"from_100", 1.0, 1.1, 0.9},
    {"from_90", 0.9, 1.0, 0.8},
    {"third_steps", 0.5, 2.0 / 3, 1.0 / 3},
    {"between_levels_goes_to_the_next", 1.2, 1.25, 1.1},
    {"engine_rounding_is_the_same_level", 1.1000001, 1.25, 1.0},
    {"top_stays", 5.0, 5.0, 4.0},
    {"bottom_stays", 0.25, 1.0 / 3, 0.25},
};

class ZoomStepsTest : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomStepsTest, StepsToTheNextLevel) {
  const ZoomCase& c = GetParam();
  EXPECT_DOUBLE_EQ(ZoomStepIn(c.from), c.in);
  EXPECT_DOUBLE_EQ(ZoomStepOut(c.from), c.out);
}

INSTANTIATE_TEST_SUITE_P(Levels,
                         ZoomStepsTest,
                         ::testing::ValuesIn(kZoomCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ravelune_test
