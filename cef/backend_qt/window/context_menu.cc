/*
 * Builds the menu afresh at each request, so that the entries show which commands are enabled at
 * that moment, and hands it to ShowPageContextMenu. A chosen entry goes through
 * WindowCommands::Run, which checks the enabled state once more.
 */
#include "cef/backend_qt/window/context_menu.h"

#include <QWebEngineView>

#include <vector>

#include "cef/backend_qt/page/page_context_menu.h"
#include "cef/backend_qt/window/window_commands.h"

namespace backend_qt {

ContextMenu::ContextMenu(WindowParts& parts)
    : view_(parts.view), commands_(parts.commands) {
  // The view asks for its menu through this signal instead of its own
  // handler.
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this,
          &ContextMenu::Show);
}

void ContextMenu::Show(const QPoint& position) {
  std::vector<MenuEntry> entries;
  for (const std::optional<WindowCommand>& command : PageMenuCommands()) {
    if (!command) {
      entries.push_back(MenuEntry::Separator());
      continue;
    }
    // Copied for the lambda, since the loop's reference is into a temporary list.
    const WindowCommand chosen = *command;
    entries.push_back({QString::fromUtf8(CommandName(chosen)),
                       commands_.IsEnabled(chosen),
                       [this, chosen] { commands_.Run(chosen); }});
  }
  // The request's position is in the view's own coordinates.
  ShowPageContextMenu(view_, entries, view_->mapToGlobal(position));
}

}  // namespace backend_qt
