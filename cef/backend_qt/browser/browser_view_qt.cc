#include "cef/backend_qt/browser/browser_view_qt.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include <chrono>

#include "cef/backend_qt/base/engine_url.h"
#include "cef/backend_qt/base/own_world.h"
#include "cef/backend_qt/base/qt_strings.h"
#include "cef/backend_qt/base/start_up_marks.h"
#include "cef/backend_qt/browser/load_reports.h"
#include "cef/backend_qt/browser/popup_request.h"
#include "cef/backend_qt/browser/title_reports.h"
#include "cef/backend_qt/browser/unhandled_keys.h"
#include "cef/backend_qt/browser/window_keys.h"
#include "cef/backend_qt/browser/window_placement.h"
#include "cef/backend_qt/browser/zoom_steps.h"
#include "cef/backend_qt/page/browser_page.h"
#include "cef/backend_qt/page/clipboard_writes.h"
#include "cef/backend_qt/page/download_dialogs.h"
#include "cef/backend_qt/page/file_system_access.h"
#include "cef/backend_qt/page/full_screen.h"
#include "cef/backend_qt/page/page_context_menu.h"
#include "cef/backend_qt/page/page_printing.h"
#include "cef/backend_qt/page/page_settings.h"
#include "cef/backend_qt/page/permission_requests.h"
#include "cef/backend_qt/profile/local_file_guard.h"
#include "cef/backend_qt/x11/window_caption.h"

namespace backend_qt {

namespace {

// How long a page may leave a close request unanswered, not counting time
// in which a dialog is up, before it is taken for hung.
constexpr std::chrono::seconds kHungPageTimeout{3};

}  // namespace

BrowserViewQt::BrowserViewQt(cef_core::BrowserEvents& events,
                             int browser_id,
                             QWebEngineProfile* profile,
                             LocalFileGuard& file_guard,
                             xcb_connection_t* connection,
                             const CefWindowInfo& window_info,
                             const CefBrowserSettings& settings)
    : events_(events),
      browser_id_(browser_id),
      unhandled_keys_(std::make_unique<UnhandledKeys>(
          [this](const QKeyEvent& event) { OnUnhandledKey(event); })),
      file_guard_(file_guard),
      page_(new BrowserPage(events, profile, this)) {
  // Before the native window is made: a new parent would make it again.
  setParent(unhandled_keys_.get(), Qt::Window);
  // Makes the native window, whose id the X server knows it by.
  const auto window_id = static_cast<uint32_t>(winId());
  if (connection)
    SetInitialCaption(connection, window_id, ToQt(window_info.window_name));

  ApplyPageSettings(page_->settings(), settings);
  setPage(page_);
  printing_ = new PagePrinting(this);
  DenyPermissionRequests(page_);
  full_screen_ = new FullScreen(page_, this);
  new ClipboardWrites(page_, this);
  PlaceNewWindow(this, window_info);

  titles_ = new TitleReports(page_, events_, browser_id_, this);
  loads_ = new LoadReports(page_, events_, browser_id_, this);
  connect(page_, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) {
            PopupRequestQt popup(request);
            events_.PopupRequested(popup);
          });
  hang_timer_.setSingleShot(true);
  hang_timer_.setInterval(kHungPageTimeout);
  connect(&hang_timer_, &QTimer::timeout, this,
          [this] { events_.HangTimerFired(); });
}

BrowserViewQt::~BrowserViewQt() {
  // DevTools go with their page, through their own window's close.
  if (QWidget* tools = QWebEngineView::forPage(page_->devToolsPage()))
    tools->close();
  // The page reports events while the view tears it down; nobody listens
  // anymore.
  page_->disconnect(this);
  page_->disconnect(titles_);
  page_->disconnect(loads_);
  // Its parent goes first and would destroy it again.
  setParent(nullptr, windowFlags());
}

void BrowserViewQt::Show() {
  show();
  MarkBrowserMoment(browser_id_, "window shown");
}

void BrowserViewQt::StartRenderer() {
  // The engine starts a page, and its renderer with it, at its first use;
  // an empty script in the runtime's own world is a use the page never
  // sees.
  RunInOwnWorld(page_, QString());
  MarkBrowserMoment(browser_id_, "renderer asked for");
}

void BrowserViewQt::Navigate(const std::string& url) {
  const QUrl address = ToEngineUrl(url);
  file_guard_.AllowFolderOf(address);
  load(address);
  MarkBrowserMoment(browser_id_, "load asked for");
}

CefWindowHandle BrowserViewQt::WindowHandle() {
  return static_cast<CefWindowHandle>(winId());
}

std::string BrowserViewQt::CurrentUrl() const {
  return page_->url().toString(QUrl::FullyEncoded).toStdString();
}

void BrowserViewQt::ShowDocument(const std::string& html,
                                 const std::string& url) {
  const QString document = QString::fromStdString(html);
  const QUrl address(QString::fromStdString(url));
  // Loading from inside the engine's load notification is not allowed.
  QTimer::singleShot(0, this, [this, document, address] {
    loads_->WillShowDocument();
    page_->setHtml(document, address);
  });
}

void BrowserViewQt::ShowFrameDocument(int64_t frame_id,
                                      const std::string& html,
                                      const std::string&) {
  page_->ShowFrameDocument(frame_id, QString::fromStdString(html));
}

void BrowserViewQt::RequestPageClose() {
  page_->triggerAction(QWebEnginePage::RequestClose);
}

void BrowserViewQt::StartHangTimer() {
  hang_timer_.start();
}

void BrowserViewQt::StopHangTimer() {
  hang_timer_.stop();
}

void BrowserViewQt::Hide() {
  hide();
}

void BrowserViewQt::CancelDialogs() {
  page_->CancelDialogs();
}

void BrowserViewQt::closeEvent(QCloseEvent* event) {
  // The window goes only once the close tracker says so; the runtime then
  // destroys it.
  event->ignore();
  events_.CloseAsked();
}

bool BrowserViewQt::TakeBlockedClose() {
  // A save dialog goes with its window, and the download with it; a
  // question about writing a folder too, refusing the write.
  if (!page_->has_open_dialogs() && !HasSaveDialog(this) &&
      !HasWriteQuestion(this))
    return false;
  events_.CloseAsked();
  return true;
}

void BrowserViewQt::TellBlockedLoad(const QUrl& url, const QUrl& first_party) {
  // The engine names the document by its address only; a fragment is no
  // part of it.
  constexpr auto kDocument = QUrl::RemoveFragment;
  if (page_->url().adjusted(kDocument) == first_party.adjusted(kDocument))
    page_->SayLoadBlocked(url);
}

void BrowserViewQt::contextMenuEvent(QContextMenuEvent* event) {
  ShowPageContextMenu(this, printing_, event->globalPos());
}

void BrowserViewQt::ToggleDevTools() {
  // As in Chromium the key closes them again, through the close path.
  if (QWidget* open = QWebEngineView::forPage(page_->devToolsPage())) {
    open->close();
    return;
  }
  // A window of its own through the pop-up path, so the client counts it
  // as any browser and the run ends only once it has closed too.
  PopupRequestQt request = PopupRequestQt::ForDevTools(*page_);
  events_.PopupRequested(request);
}

void BrowserViewQt::OnUnhandledKey(const QKeyEvent& event) {
  switch (ActionForKey(event.key(), event.modifiers())) {
    case WindowKeyAction::kNone:
      return;
    case WindowKeyAction::kDevTools:
      ToggleDevTools();
      return;
    case WindowKeyAction::kZoomIn:
      page_->setZoomFactor(ZoomStepIn(page_->zoomFactor()));
      return;
    case WindowKeyAction::kZoomOut:
      page_->setZoomFactor(ZoomStepOut(page_->zoomFactor()));
      return;
    case WindowKeyAction::kZoomReset:
      page_->setZoomFactor(1.0);
      return;
    // The engine asks the page's leave-page prompt first.
    case WindowKeyAction::kReload:
      page_->triggerAction(QWebEnginePage::Reload);
      return;
    case WindowKeyAction::kReloadIgnoringCache:
      page_->triggerAction(QWebEnginePage::ReloadAndBypassCache);
      return;
    case WindowKeyAction::kBack:
      page_->triggerAction(QWebEnginePage::Back);
      return;
    case WindowKeyAction::kForward:
      page_->triggerAction(QWebEnginePage::Forward);
      return;
    case WindowKeyAction::kToggleFullScreen:
      full_screen_->Toggle();
      return;
    // As the window manager's close: the page and the close tracker decide.
    case WindowKeyAction::kClose:
      events_.CloseAsked();
      return;
  }
}

}  // namespace backend_qt
