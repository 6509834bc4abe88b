/*
 * Defines the zoom commands on the page's current factor, read at each step, so that a change made
 * elsewhere is where the next step starts.
 */
#include "cef/backend_qt/window/zoom.h"

#include <QWebEnginePage>

#include "cef/backend_qt/window/window_commands.h"
#include "cef/backend_qt/window/zoom_steps.h"

namespace backend_qt {

Zoom::Zoom(WindowParts& parts) {
  QWebEnginePage* page = parts.page;
  // From 1.0 this goes to 1.1; at 5.0 it stays.
  parts.commands.Define(WindowCommand::kZoomIn, [page] {
    page->setZoomFactor(ZoomStepIn(page->zoomFactor()));
  });
  parts.commands.Define(WindowCommand::kZoomOut, [page] {
    page->setZoomFactor(ZoomStepOut(page->zoomFactor()));
  });
  parts.commands.Define(WindowCommand::kZoomReset,
                        [page] { page->setZoomFactor(1.0); });
}

}  // namespace backend_qt
