#ifndef CEF_BACKEND_QT_WINDOW_WINDOW_COMMANDS_H_
#define CEF_BACKEND_QT_WINDOW_WINDOW_COMMANDS_H_

#include <Qt>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace backend_qt {

// What the user can ask of a window beside its page, as in Chromium's app
// windows: from a key the page declined, or from the page's context menu.
enum class WindowCommand {
  kBack,
  kForward,
  kReload,
  kReloadIgnoringCache,
  kPrint,
  kViewSource,
  kZoomIn,
  kZoomOut,
  kZoomReset,
  kToggleFullScreen,
  kDevTools,
  kClose,
};

struct Shortcut {
  int key;
  Qt::KeyboardModifiers modifiers;
};

// The command's name, as a menu shows it (UTF-8).
const char* CommandName(WindowCommand command);

// The keys that ask for the command once the page declined them.
std::vector<Shortcut> ShortcutsOf(WindowCommand command);

// The command of |key| pressed with |modifiers|, if any; the keypad's own
// keys act as the main keyboard's.
std::optional<WindowCommand> CommandForKey(int key,
                                           Qt::KeyboardModifiers modifiers);

// The entries of the page's context menu away from text and fields, in
// their order; a separator where there is no command.
std::vector<std::optional<WindowCommand>> PageMenuCommands();

// One window's commands: whether each can act now and what it does, defined
// by the unit that carries it out. A command no unit defined stays disabled.
class WindowCommands {
 public:
  void Define(
      WindowCommand command,
      std::function<void()> run,
      std::function<bool()> enabled = [] { return true; });

  bool IsEnabled(WindowCommand command) const;
  // Does nothing while the command is disabled.
  void Run(WindowCommand command) const;

 private:
  struct Action {
    std::function<void()> run;
    std::function<bool()> enabled;
  };

  std::map<WindowCommand, Action> actions_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_WINDOW_COMMANDS_H_
