#ifndef CEF_BACKEND_QT_BROWSER_BROWSER_VIEW_QT_H_
#define CEF_BACKEND_QT_BROWSER_BROWSER_VIEW_QT_H_

#include <QTimer>
#include <QWebEngineView>

#include <memory>
#include <string>
#include <vector>

#include "cef/backend_qt/window/window_commands.h"
#include "cef/core/browser_events.h"
#include "cef/core/browser_view.h"

class QWebEngineProfile;
struct xcb_connection_t;

namespace backend_qt {

class BrowserPage;
class CrashedPage;
class LoadReports;
class LocalFileGuard;
class TitleReports;
class UnhandledKeys;
class WindowFeature;

// One browser's top-level window holding its page, its close and the list
// of its features (window/). Tells |events| what the page and the window
// did, in the core's terms.
class BrowserViewQt : public QWebEngineView, public cef_core::BrowserView {
 public:
  // |connection| is Qt's own to the X server, or null without one.
  BrowserViewQt(cef_core::BrowserEvents& events,
                int browser_id,
                QWebEngineProfile* profile,
                LocalFileGuard& file_guard,
                xcb_connection_t* connection,
                const CefWindowInfo& window_info,
                const CefBrowserSettings& settings);
  ~BrowserViewQt() override;

  // A close the window manager asked for while a modal dialog blocks the
  // window, which Qt would drop: true when it was taken. Behind a dialog of
  // the page, or one that a close goes through (WindowFeature::
  // HasOpenDialog), it is passed on at once; behind any other of the
  // runtime's own (the print dialog, a message about a download) it waits
  // until they have been answered.
  bool TakeBlockedClose();

  // Another client destroyed the window on the X server: the browser ends
  // with it, as with any window that goes without the core asking.
  void WindowDestroyedElsewhere();

  // Starts the page's renderer process now rather than at the first load,
  // so that its start runs beside the window's. Not for a pop-up, whose
  // page the engine hands over later.
  void StartRenderer();

  // A load the local-file rule blocked, for the top-level document at
  // |first_party|: said in this page's console when it shows that document.
  void TellBlockedLoad(const QUrl& url, const QUrl& first_party);

  // BrowserView:
  void Show() override;
  // A first window's address, whose folder is the app's.
  void Navigate(const std::string& url) override;
  CefWindowHandle WindowHandle() override;
  std::string CurrentUrl() const override;
  // Shows the document once control is back in the event loop.
  void ShowDocument(const std::string& html, const std::string& url) override;
  // The frame keeps the address the engine gives it: the failed one.
  void ShowFrameDocument(int64_t frame_id,
                         const std::string& html,
                         const std::string& url) override;
  // Gives the close request to the page: its unload handlers run, then the
  // page asks for the window to close.
  void RequestPageClose() override;
  // Times how long the page leaves a close request unanswered.
  void StartHangTimer() override;
  void StopHangTimer() override;
  void Hide() override;
  void CancelDialogs() override;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Gives the window its features, once it has its page.
  void AttachFeatures();
  // The user asked to close the window: passed on, or kept until nothing
  // holds it any more.
  void AskClose();
  // Passes on a close that waited once nothing holds it.
  void CloseMayGoOn();
  bool CloseHeld() const;

  cef_core::BrowserEvents& events_;
  const int browser_id_;
  // The view's parent while it lives, though the view is a window.
  const std::unique_ptr<UnhandledKeys> unhandled_keys_;
  // Lets a first window's app folder be read; owned by the profile.
  LocalFileGuard& file_guard_;
  // Owned by the view, which must outlive it.
  BrowserPage* const page_;
  // These three are owned by the view; made once the view has its page.
  TitleReports* titles_ = nullptr;
  LoadReports* loads_ = nullptr;
  CrashedPage* crashed_ = nullptr;
  QTimer hang_timer_;
  // Its own close and what its features carry out.
  WindowCommands commands_;
  // Made once the view has its page; they go first when it goes.
  std::vector<std::unique_ptr<WindowFeature>> features_;
  // A modal window of the runtime's blocks this one.
  bool blocked_ = false;
  // The user's close waits for what holds it.
  bool close_waiting_ = false;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BROWSER_BROWSER_VIEW_QT_H_
