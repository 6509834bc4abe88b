/*
 * Passes the print command and the close check to one PagePrinting, which gets close_may_go_on to
 * report that a held close may proceed.
 */
#include "cef/backend_qt/window/printing.h"

#include "cef/backend_qt/page/page_printing.h"
#include "cef/backend_qt/window/window_commands.h"

namespace backend_qt {

Printing::Printing(WindowParts& parts)
    : printing_(new PagePrinting(parts.view, parts.close_may_go_on)) {
  parts.commands.Define(WindowCommand::kPrint,
                        [this] { printing_->ShowDialog(); });
}

bool Printing::HoldsClose() const {
  return printing_->has_dialog();
}

}  // namespace backend_qt
