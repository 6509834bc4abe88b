// Which key does what to its window once the page declined it, as in
// Chromium's app windows, and the zoom levels the zoom keys go through.

#include <gtest/gtest.h>

#include <optional>

#include "cef/backend_qt/window/window_commands.h"
#include "cef/backend_qt/window/zoom_steps.h"

namespace ravelune_test {
namespace {

using backend_qt::CommandForKey;
using backend_qt::WindowCommand;
using backend_qt::ZoomStepIn;
using backend_qt::ZoomStepOut;

// These have the type of the flag set, so a combination such as kCtrl | kShift fits
// KeyCase::modifiers as it stands.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
// Qt sets this flag beside the others for a keypad key, so Ctrl with the keypad's plus arrives as
// kCtrl | kKeypad and would miss a plain comparison with kCtrl.
constexpr Qt::KeyboardModifiers kKeypad = Qt::KeypadModifier;

struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  // Nullopt means the key must give no command at all.
  std::optional<WindowCommand> command;
};

// Keys are listed as the layout yields them: Ctrl, Shift and the "=" key can arrive as Key_Plus
// with Shift still set, and Ctrl, Shift and "-" as Key_Underscore, so zooming has to accept Shift
// there. Elsewhere an extra modifier changes the outcome: Ctrl+W closes but Ctrl+Shift+W gives
// nothing, and F5 reloads while Shift+F5 or Ctrl+F5 also ignores the cache. The nullopt rows guard
// keys used for typing, moving the caret or by the page.
const KeyCase kKeyCases[] = {
    {"ctrl_plus", Qt::Key_Plus, kCtrl, WindowCommand::kZoomIn},
    {"ctrl_shift_equal_gives_plus", Qt::Key_Plus, kCtrl | kShift,
     WindowCommand::kZoomIn},
    {"ctrl_equal", Qt::Key_Equal, kCtrl, WindowCommand::kZoomIn},
    {"ctrl_keypad_plus", Qt::Key_Plus, kCtrl | kKeypad, WindowCommand::kZoomIn},
    {"ctrl_minus", Qt::Key_Minus, kCtrl, WindowCommand::kZoomOut},
    {"ctrl_keypad_minus", Qt::Key_Minus, kCtrl | kKeypad,
     WindowCommand::kZoomOut},
    {"ctrl_shift_minus", Qt::Key_Underscore, kCtrl | kShift,
     WindowCommand::kZoomOut},
    {"ctrl_0", Qt::Key_0, kCtrl, WindowCommand::kZoomReset},
    {"ctrl_keypad_0", Qt::Key_0, kCtrl | kKeypad, WindowCommand::kZoomReset},
    {"plain_plus_is_typing", Qt::Key_Plus, kNone, std::nullopt},
    {"alt_plus_is_nothing", Qt::Key_Plus, kAlt, std::nullopt},
    {"f5", Qt::Key_F5, kNone, WindowCommand::kReload},
    {"ctrl_r", Qt::Key_R, kCtrl, WindowCommand::kReload},
    {"shift_f5", Qt::Key_F5, kShift, WindowCommand::kReloadIgnoringCache},
    {"ctrl_f5", Qt::Key_F5, kCtrl, WindowCommand::kReloadIgnoringCache},
    {"ctrl_shift_r", Qt::Key_R, kCtrl | kShift,
     WindowCommand::kReloadIgnoringCache},
    {"plain_r_is_typing", Qt::Key_R, kNone, std::nullopt},
    {"alt_left", Qt::Key_Left, kAlt, WindowCommand::kBack},
    {"back_key", Qt::Key_Back, kNone, WindowCommand::kBack},
    {"plain_left_moves_the_caret", Qt::Key_Left, kNone, std::nullopt},
    {"ctrl_left_moves_by_word", Qt::Key_Left, kCtrl, std::nullopt},
    {"alt_right", Qt::Key_Right, kAlt, WindowCommand::kForward},
    {"forward_key", Qt::Key_Forward, kNone, WindowCommand::kForward},
    {"f11", Qt::Key_F11, kNone, WindowCommand::kToggleFullScreen},
    {"escape_is_the_pages", Qt::Key_Escape, kNone, std::nullopt},
    {"ctrl_w", Qt::Key_W, kCtrl, WindowCommand::kClose},
    {"ctrl_f4", Qt::Key_F4, kCtrl, WindowCommand::kClose},
    {"ctrl_shift_w_is_nothing", Qt::Key_W, kCtrl | kShift, std::nullopt},
    {"f12", Qt::Key_F12, kNone, WindowCommand::kDevTools},
    {"ctrl_shift_i", Qt::Key_I, kCtrl | kShift, WindowCommand::kDevTools},
    {"ctrl_i_is_the_pages", Qt::Key_I, kCtrl, std::nullopt},
};

class WindowKeysTest : public ::testing::TestWithParam<KeyCase> {};

// CommandForKey is called with plain values, so no window or key event has to be built.
TEST_P(WindowKeysTest, KeyGivesItsCommand) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(CommandForKey(c.key, c.modifiers), c.command);
}

INSTANTIATE_TEST_SUITE_P(Keys,
                         WindowKeysTest,
                         ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return info.param.name; });

// Each row checks both directions from one starting factor, where 1.0 is 100 percent; in and out
// are expected results, not inputs.
struct ZoomCase {
  const char* name;
  double from;
  double in;
  double out;
};

// A start between levels moves to the nearest level on each side: 1.2 goes up to 1.25 and down to
// 1.1. A start within rounding of a level counts as that level, so 1.1000001 goes down to 1.0,
// where a bare search for the next smaller level would stop at 1.1. At the ends, 5.0 and 0.25, the
// outward step returns the same factor.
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
  // The comparison allows only a few units in the last place, so the thirds are written as 1.0 / 3
  // and 2.0 / 3; a rounded 0.33 would fail.
  EXPECT_DOUBLE_EQ(ZoomStepIn(c.from), c.in);
  EXPECT_DOUBLE_EQ(ZoomStepOut(c.from), c.out);
}

// ValuesIn copies the rows, and the lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(Levels,
                         ZoomStepsTest,
                         ::testing::ValuesIn(kZoomCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ravelune_test
