/*
 * Joins a constant table of names and shortcuts, the same for all windows, with each window's own
 * map of actions. A key press becomes a command in CommandForKey, and WindowCommands::Run then
 * calls the action a feature defined for it. The table is indexed by the enum's value, so the two
 * must keep the same order.
 */
#include "cef/backend_qt/window/window_commands.h"

#include <array>
#include <cstddef>
#include <iterator>
#include <utility>

namespace backend_qt {

namespace {

constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = kCtrl | kShift;

// A shortcut list ends at the first empty place.
constexpr int kNoKey = 0;

// Places left out of a shortcut list are zero-initialized, so their key equals kNoKey.
struct CommandEntry {
  WindowCommand command;
  const char* name;
  std::array<Shortcut, 4> shortcuts;
};

// Chromium's names and accelerators for these commands. Plus and minus zoom
// with Shift too, since on many layouts plus is the shifted equals key.
// Print and View source have no key here: the page keeps Ctrl+P and
// Ctrl+U.
constexpr CommandEntry kCommands[] = {
    {WindowCommand::kBack,
     "Back",
     {{{Qt::Key_Left, kAlt}, {Qt::Key_Back, kNone}}}},
    {WindowCommand::kForward,
     "Forward",
     {{{Qt::Key_Right, kAlt}, {Qt::Key_Forward, kNone}}}},
    // The engine asks the page's leave-page prompt first.
    {WindowCommand::kReload,
     "Reload",
     {{{Qt::Key_F5, kNone}, {Qt::Key_R, kCtrl}}}},
    {WindowCommand::kReloadIgnoringCache,
     "Reload ignoring cache",
     {{{Qt::Key_F5, kShift}, {Qt::Key_F5, kCtrl}, {Qt::Key_R, kCtrlShift}}}},
    {WindowCommand::kPrint, "Print\u2026", {}},
    {WindowCommand::kViewSource, "View source", {}},
    {WindowCommand::kZoomIn,
     "Zoom in",
     {{{Qt::Key_Plus, kCtrl},
       {Qt::Key_Plus, kCtrlShift},
       {Qt::Key_Equal, kCtrl},
       {Qt::Key_Equal, kCtrlShift}}}},
    {WindowCommand::kZoomOut,
     "Zoom out",
     {{{Qt::Key_Minus, kCtrl},
       {Qt::Key_Minus, kCtrlShift},
       {Qt::Key_Underscore, kCtrlShift}}}},
    {WindowCommand::kZoomReset, "Actual size", {{{Qt::Key_0, kCtrl}}}},
    {WindowCommand::kToggleFullScreen, "Full screen", {{{Qt::Key_F11, kNone}}}},
    {WindowCommand::kDevTools,
     "Developer tools",
     {{{Qt::Key_F12, kNone}, {Qt::Key_I, kCtrlShift}}}},
    {WindowCommand::kClose,
     "Close",
     {{{Qt::Key_W, kCtrl}, {Qt::Key_F4, kCtrl}}}},
};

// The count check takes kClose for the last command: its value 11 plus one must equal the table's
// 12 entries. A new command therefore goes before kClose, with its entry at the same place in the
// table.
constexpr bool InTheEnumsOrder() {
  for (size_t i = 0; i < std::size(kCommands); ++i) {
    if (kCommands[i].command != static_cast<WindowCommand>(i))
      return false;
  }
  return std::size(kCommands) == static_cast<size_t>(WindowCommand::kClose) + 1;
}
static_assert(InTheEnumsOrder(), "one entry per command, in the enum's order");

const CommandEntry& EntryOf(WindowCommand command) {
  return kCommands[static_cast<size_t>(command)];
}

}  // namespace

const char* CommandName(WindowCommand command) {
  return EntryOf(command).name;
}

// kReload gives F5 and Ctrl+R, kZoomIn all four of its places, and kPrint an empty list.
std::vector<Shortcut> ShortcutsOf(WindowCommand command) {
  std::vector<Shortcut> shortcuts;
  for (const Shortcut& shortcut : EntryOf(command).shortcuts) {
    if (shortcut.key == kNoKey)
      break;
    shortcuts.push_back(shortcut);
  }
  return shortcuts;
}

// The first matching entry wins, so a shortcut listed for two commands would reach only the
// earlier one.
std::optional<WindowCommand> CommandForKey(int key,
                                           Qt::KeyboardModifiers modifiers) {
  // Without the keypad bit, Ctrl with the keypad's plus equals Ctrl+Plus and zooms in. Other
  // modifiers must match exactly: Ctrl+Alt+R finds no command.
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  for (const CommandEntry& entry : kCommands) {
    for (const Shortcut& shortcut : ShortcutsOf(entry.command)) {
      if (shortcut.key == key && shortcut.modifiers == held)
        return entry.command;
    }
  }
  return std::nullopt;
}

std::vector<std::optional<WindowCommand>> PageMenuCommands() {
  return {WindowCommand::kBack,   WindowCommand::kForward,
          WindowCommand::kReload, std::nullopt,
          WindowCommand::kPrint,  WindowCommand::kViewSource};
}

// A second definition replaces the first. The functions are kept with this object, so what they
// refer to must still exist whenever the command is run or its state is asked.
void WindowCommands::Define(WindowCommand command,
                            std::function<void()> run,
                            std::function<bool()> enabled) {
  actions_[command] = {std::move(run), std::move(enabled)};
}

// Calls the enabled function each time, so the answer is never a stored one.
bool WindowCommands::IsEnabled(WindowCommand command) const {
  const auto action = actions_.find(command);
  return action != actions_.end() && action->second.enabled();
}

// The check also keeps at() from throwing for a command that was not defined.
void WindowCommands::Run(WindowCommand command) const {
  if (IsEnabled(command))
    actions_.at(command).run();
}

}  // namespace backend_qt
