/*
 * Turns a key press into a window action by scanning a fixed table for an entry with the same key
 * and the same modifiers. The lookup keeps no state and carries nothing out; it only returns the
 * action.
 */
#include "cef/backend_qt/browser/window_keys.h"

namespace backend_qt {

namespace {

struct KeyBinding {
  int key;
  Qt::KeyboardModifiers modifiers;
  WindowKeyAction action;
};

// Unlike WindowKeyAction::kNone this means no modifier held, so such a binding matches the bare
// key only.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = kCtrl | kShift;

// Chromium's accelerators for these actions. Plus and minus zoom with Shift
// too, since on many layouts plus is the shifted equals key.
constexpr KeyBinding kBindings[] = {
    {Qt::Key_Plus, kCtrl, WindowKeyAction::kZoomIn},
    {Qt::Key_Plus, kCtrlShift, WindowKeyAction::kZoomIn},
    {Qt::Key_Equal, kCtrl, WindowKeyAction::kZoomIn},
    {Qt::Key_Equal, kCtrlShift, WindowKeyAction::kZoomIn},
    {Qt::Key_Minus, kCtrl, WindowKeyAction::kZoomOut},
    {Qt::Key_Minus, kCtrlShift, WindowKeyAction::kZoomOut},
    {Qt::Key_Underscore, kCtrlShift, WindowKeyAction::kZoomOut},
    {Qt::Key_0, kCtrl, WindowKeyAction::kZoomReset},
    {Qt::Key_F5, kNone, WindowKeyAction::kReload},
    {Qt::Key_R, kCtrl, WindowKeyAction::kReload},
    {Qt::Key_F5, kShift, WindowKeyAction::kReloadIgnoringCache},
    {Qt::Key_F5, kCtrl, WindowKeyAction::kReloadIgnoringCache},
    {Qt::Key_R, kCtrlShift, WindowKeyAction::kReloadIgnoringCache},
    {Qt::Key_Left, kAlt, WindowKeyAction::kBack},
    {Qt::Key_Back, kNone, WindowKeyAction::kBack},
    {Qt::Key_Right, kAlt, WindowKeyAction::kForward},
    {Qt::Key_Forward, kNone, WindowKeyAction::kForward},
    {Qt::Key_F11, kNone, WindowKeyAction::kToggleFullScreen},
    {Qt::Key_W, kCtrl, WindowKeyAction::kClose},
    {Qt::Key_F4, kCtrl, WindowKeyAction::kClose},
    {Qt::Key_F12, kNone, WindowKeyAction::kDevTools},
    {Qt::Key_I, kCtrlShift, WindowKeyAction::kDevTools},
};

}  // namespace

WindowKeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers) {
  // Qt marks keypad keys with a modifier of their own; with it dropped, Ctrl and the keypad's plus
  // compare as plain Ctrl and zoom in.
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  for (const KeyBinding& binding : kBindings) {
    // The held set must be equal, not merely contain the binding's: Ctrl+Shift+R reloads ignoring
    // the cache, and Ctrl+Alt+R finds nothing.
    if (binding.key == key && binding.modifiers == held)
      return binding.action;
  }
  return WindowKeyAction::kNone;
}

}  // namespace backend_qt
