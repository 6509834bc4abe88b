#ifndef CEF_BACKEND_QT_WINDOW_WINDOW_FEATURE_H_
#define CEF_BACKEND_QT_WINDOW_WINDOW_FEATURE_H_

#include <functional>
#include <memory>

class QWebEnginePage;
class QWebEngineView;
class QWidget;

namespace backend_qt {

class WindowCommands;

// What a window hands each of its features once, as it is made.
struct WindowParts {
  // The window, with its page set.
  QWebEngineView* view;
  QWebEnginePage* page;
  // Where the key presses the page declined arrive.
  QWidget* declined_keys;
  // The window's commands, which features define and run.
  WindowCommands& commands;
  // Opens the engine's DevTools for the page in a window of their own,
  // through the pop-up path, so that the client counts that window as any
  // browser.
  std::function<void()> open_dev_tools_window;
  // Tells the window that what held its close (WindowFeature::HoldsClose)
  // may have ended.
  std::function<void()> close_may_go_on;
  // Loads the page again at its address, in a new process, while the
  // runtime's page stands in for one whose process ended unexpectedly;
  // false when no such page stands in.
  std::function<bool()> bring_back_crashed_page;
};

// One thing a window does beside showing its page (its keys, its menu,
// zoom, DevTools, ...). Made with the window's parts, it lives until the
// window starts to go, while the page is still whole.
class WindowFeature {
 public:
  virtual ~WindowFeature() = default;

  // Whether a dialog of this feature is up over the window. Qt drops the
  // window manager's close while a window-modal dialog blocks the window;
  // the close is passed on then, and the dialog goes with the window.
  virtual bool HasOpenDialog() const { return false; }

  // Whether a close asked for now must wait: a dialog of this feature is
  // up, or its answer has not been acted on yet (Qt stops blocking the
  // window before a dialog reports its answer). The close goes ahead once
  // that has ended, which the feature says through
  // WindowParts::close_may_go_on.
  virtual bool HoldsClose() const { return false; }
};

// Makes a feature of the window that |parts| describe.
using AttachFeature = std::unique_ptr<WindowFeature> (*)(WindowParts& parts);

template <class Feature>
std::unique_ptr<WindowFeature> Attach(WindowParts& parts) {
  return std::make_unique<Feature>(parts);
}

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_WINDOW_FEATURE_H_
