// The one list of a window's commands: the context menu and the keys reach
// the same command, each key asks for one command only, and a window runs
// a command only once a unit defined it and while it is enabled.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cef/backend_qt/window/window_commands.h"

namespace ravelune_test {
namespace {

using backend_qt::CommandForKey;
using backend_qt::CommandName;
using backend_qt::PageMenuCommands;
using backend_qt::Shortcut;
using backend_qt::ShortcutsOf;
using backend_qt::WindowCommand;
using backend_qt::WindowCommands;

// Kept by hand: a command added to the enum must be added here too, or the loops over this list
// will not check it.
constexpr WindowCommand kAllCommands[] = {
    WindowCommand::kBack,      WindowCommand::kForward,
    WindowCommand::kReload,    WindowCommand::kReloadIgnoringCache,
    WindowCommand::kPrint,     WindowCommand::kViewSource,
    WindowCommand::kZoomIn,    WindowCommand::kZoomOut,
    WindowCommand::kZoomReset, WindowCommand::kToggleFullScreen,
    WindowCommand::kDevTools,  WindowCommand::kClose,
};

// An entry without a command is a separator and becomes "-", so the comparison also fixes where
// the separator stands.
std::vector<std::string> MenuTexts() {
  std::vector<std::string> texts;
  for (const std::optional<WindowCommand>& command : PageMenuCommands())
    texts.push_back(command ? CommandName(*command) : "-");
  return texts;
}

// Looks an entry up by its visible text, passing over separators. Nullopt means the menu has no
// such entry.
std::optional<WindowCommand> MenuCommandNamed(const std::string& name) {
  for (const std::optional<WindowCommand>& command : PageMenuCommands()) {
    if (command && name == CommandName(*command))
      return command;
  }
  return std::nullopt;
}

TEST(WindowCommandsTest, PageMenuShowsTheCommandsByName) {
  EXPECT_EQ(MenuTexts(),
            (std::vector<std::string>{"Back", "Forward", "Reload", "-",
                                      "Print\u2026", "View source"}));
}

struct MenuKeyCase {
  const char* name;
  const char* menu_text;
  int key;
  Qt::KeyboardModifiers modifiers;
};

// Commands with two keys have a row for each, since either key must lead to the entry's command.
const MenuKeyCase kMenuKeyCases[] = {
    {"back", "Back", Qt::Key_Left, Qt::AltModifier},
    {"back_key", "Back", Qt::Key_Back, Qt::NoModifier},
    {"forward", "Forward", Qt::Key_Right, Qt::AltModifier},
    {"forward_key", "Forward", Qt::Key_Forward, Qt::NoModifier},
    {"reload", "Reload", Qt::Key_F5, Qt::NoModifier},
    {"ctrl_r", "Reload", Qt::Key_R, Qt::ControlModifier},
};

class MenuAndKeysTest : public ::testing::TestWithParam<MenuKeyCase> {};

TEST_P(MenuAndKeysTest, MenuEntryIsTheKeysCommand) {
  const MenuKeyCase& c = GetParam();
  const std::optional<WindowCommand> in_menu = MenuCommandNamed(c.menu_text);
  // Has to stop the test: with a missing entry, an unknown key would also give nullopt, and the
  // comparison below would pass on two empty values.
  ASSERT_TRUE(in_menu);
  EXPECT_EQ(CommandForKey(c.key, c.modifiers), in_menu);
}

INSTANTIATE_TEST_SUITE_P(Entries,
                         MenuAndKeysTest,
                         ::testing::ValuesIn(kMenuKeyCases),
                         [](const auto& info) { return info.param.name; });

// Goes from command to shortcuts and back. If two commands shared a shortcut, CommandForKey could
// return just one of them, and the check would fail for the other. A command with no shortcuts
// passes without a check.
TEST(WindowCommandsTest, EachKeyAsksForItsOwnCommandOnly) {
  for (WindowCommand command : kAllCommands) {
    for (const Shortcut& shortcut : ShortcutsOf(command)) {
      EXPECT_EQ(CommandForKey(shortcut.key, shortcut.modifiers), command)
          << CommandName(command);
    }
  }
}

TEST(WindowCommandsTest, EachCommandHasANameOfItsOwn) {
  std::set<std::string> names;
  for (WindowCommand command : kAllCommands) {
    const std::string name = CommandName(command);
    EXPECT_FALSE(name.empty());
    // The insert reports false when the name is already in the set, which catches two commands
    // with one name.
    EXPECT_TRUE(names.insert(name).second) << name;
  }
}

TEST(WindowCommandsTest, UndefinedCommandIsDisabledAndDoesNothing) {
  WindowCommands commands;
  int reloads = 0;
  // Another command is defined so that the counter would show Back wrongly running the action of
  // Reload.
  commands.Define(WindowCommand::kReload, [&reloads] { ++reloads; });
  EXPECT_FALSE(commands.IsEnabled(WindowCommand::kBack));
  commands.Run(WindowCommand::kBack);
  EXPECT_EQ(reloads, 0);
}

TEST(WindowCommandsTest, RunsOnlyWhileEnabled) {
  WindowCommands commands;
  bool can_go_back = false;
  int backs = 0;
  // The last argument is the enabling condition. It reads can_go_back by reference, so flipping
  // the variable later changes the answer without a new Define.
  commands.Define(
      WindowCommand::kBack, [&backs] { ++backs; },
      [&can_go_back] { return can_go_back; });
  // The condition is false here, so this call must be dropped, not kept for later: the final count
  // is 1, from the second Run alone.
  commands.Run(WindowCommand::kBack);
  EXPECT_FALSE(commands.IsEnabled(WindowCommand::kBack));
  can_go_back = true;
  commands.Run(WindowCommand::kBack);
  EXPECT_TRUE(commands.IsEnabled(WindowCommand::kBack));
  EXPECT_EQ(backs, 1);
}

}  // namespace
}  // namespace ravelune_test
