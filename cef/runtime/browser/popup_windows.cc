/*
 * Carries a page's new-window request from the engine to the opener's browser registry. The
 * request is first copied into a PopupRequest, then passed on with a callback that builds the
 * window once a record, window info and settings exist for it. That callback also joins the new
 * window's page to the engine's request, so both ends meet there.
 */
#include "browser/popup_windows.h"

#include <QWebEngineNewWindowRequest>

#include <memory>

#include "backend/qt_strings.h"
#include "browser/browser_window.h"
#include "browser_registry.h"
#include "start_up/start_up_marks.h"

namespace cef_runtime {

namespace {

cef_window_open_disposition_t ToDisposition(
    QWebEngineNewWindowRequest::DestinationType destination) {
  switch (destination) {
    case QWebEngineNewWindowRequest::InNewWindow:
      return WOD_NEW_WINDOW;
    case QWebEngineNewWindowRequest::InNewTab:
      return WOD_NEW_FOREGROUND_TAB;
    case QWebEngineNewWindowRequest::InNewBackgroundTab:
      return WOD_NEW_BACKGROUND_TAB;
    case QWebEngineNewWindowRequest::InNewDialog:
      return WOD_NEW_POPUP;
  }
  return WOD_UNKNOWN;
}

}  // namespace

void OpenPopup(const BrowserRecordPtr& opener,
               QWebEngineProfile* profile,
               QWebEngineNewWindowRequest& request) {
  MarkMoment("pop-up asked for");
  PopupRequest popup;
  popup.target_url = ToCef(request.requestedUrl());
  popup.disposition = ToDisposition(request.destination());
  popup.user_gesture = request.isUserInitiated();
  const QRect geometry = request.requestedGeometry();
  // Without a positive width and height the whole geometry is skipped, and no feature is marked as
  // set, not even x and y.
  if (geometry.isValid()) {
    CefPopupFeatures& features = popup.features;
    features.x = geometry.x();
    features.y = geometry.y();
    features.width = geometry.width();
    features.height = geometry.height();
    features.x_set = features.y_set = true;
    features.width_set = features.height_set = true;
  }
  // The callback holds |request| by reference and |profile| as a bare pointer, so it may run only
  // while both are alive; keeping it for later would leave them dangling.
  opener->browsers->OpenPopup(
      opener, popup,
      [profile, &request](const BrowserRecordPtr& record,
                          const CefWindowInfo& window_info,
                          const CefBrowserSettings& settings) {
        auto window = std::make_unique<BrowserWindow>(record, profile,
                                                      window_info, settings);
        // Must come before the move below, which leaves |window| null.
        request.openIn(window->page());
        return std::unique_ptr<BrowserView>(std::move(window));
      });
}

}  // namespace cef_runtime
