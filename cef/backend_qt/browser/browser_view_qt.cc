#include "cef/backend_qt/browser/browser_view_qt.h"

#include <QCloseEvent>
#include <QEvent>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "cef/backend_qt/base/engine_url.h"
#include "cef/backend_qt/base/own_world.h"
#include "cef/backend_qt/base/qt_strings.h"
#include "cef/backend_qt/base/start_up_marks.h"
#include "cef/backend_qt/browser/crashed_page.h"
#include "cef/backend_qt/browser/load_reports.h"
#include "cef/backend_qt/browser/popup_request.h"
#include "cef/backend_qt/browser/title_reports.h"
#include "cef/backend_qt/browser/unhandled_keys.h"
#include "cef/backend_qt/browser/window_placement.h"
#include "cef/backend_qt/page/browser_page.h"
#include "cef/backend_qt/page/clipboard_writes.h"
#include "cef/backend_qt/page/page_settings.h"
#include "cef/backend_qt/page/permission_requests.h"
#include "cef/backend_qt/profile/local_file_guard.h"
#include "cef/backend_qt/window/context_menu.h"
#include "cef/backend_qt/window/dev_tools.h"
#include "cef/backend_qt/window/file_dialogs.h"
#include "cef/backend_qt/window/full_screen.h"
#include "cef/backend_qt/window/navigation.h"
#include "cef/backend_qt/window/printing.h"
#include "cef/backend_qt/window/window_feature.h"
#include "cef/backend_qt/window/window_keys.h"
#include "cef/backend_qt/window/zoom.h"
#include "cef/backend_qt/x11/window_caption.h"

namespace backend_qt {

namespace {

// How long a page may leave a close request unanswered, not counting time
// in which a dialog is up, before it is taken for hung.
constexpr std::chrono::seconds kHungPageTimeout{3};

// What a window does beside showing its page, each a unit of its own that
// defines the commands it carries out; the keys and the menu run them.
constexpr AttachFeature kFeatures[] = {
    Attach<Navigation>, Attach<Zoom>,        Attach<Printing>,
    Attach<FullScreen>, Attach<DevTools>,    Attach<FileDialogs>,
    Attach<WindowKeys>, Attach<ContextMenu>,
};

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
      unhandled_keys_(std::make_unique<UnhandledKeys>()),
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
  AttachFeatures();
  DenyPermissionRequests(page_);
  new ClipboardWrites(page_, this);
  PlaceNewWindow(this, window_info);

  titles_ = new TitleReports(page_, events_, browser_id_, this);
  loads_ = new LoadReports(page_, events_, browser_id_, this);
  crashed_ = new CrashedPage(page_, this);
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

void BrowserViewQt::AttachFeatures() {
  // As the window manager's close: the page and the close tracker decide.
  commands_.Define(WindowCommand::kClose, [this] { AskClose(); });
  WindowParts parts{this,
                    page_,
                    unhandled_keys_.get(),
                    commands_,
                    [this] {
                      PopupRequestQt request =
                          PopupRequestQt::ForDevTools(*page_);
                      events_.PopupRequested(request);
                    },
                    [this] { CloseMayGoOn(); },
                    [this] { return crashed_ && crashed_->BringBack(); }};
  for (AttachFeature attach : kFeatures)
    features_.push_back(attach(parts));
}

BrowserViewQt::~BrowserViewQt() {
  // They go while the page is whole: DevTools go with it.
  features_.clear();
  // The page reports events while the view tears it down; nobody listens
  // anymore.
  page_->disconnect(this);
  page_->disconnect(titles_);
  page_->disconnect(loads_);
  page_->disconnect(crashed_);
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
  // The engine leaves such a window blank and says nothing.
  const std::string note = UnopenedAddressNote(url);
  if (!note.empty())
    std::fputs(note.c_str(), stderr);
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

bool BrowserViewQt::event(QEvent* event) {
  // Qt tells a window when a modal one starts and stops blocking it.
  if (event->type() == QEvent::WindowBlocked) {
    blocked_ = true;
  } else if (event->type() == QEvent::WindowUnblocked) {
    blocked_ = false;
    CloseMayGoOn();
  }
  return QWebEngineView::event(event);
}

void BrowserViewQt::closeEvent(QCloseEvent* event) {
  // The window goes only once the close tracker says so; the runtime then
  // destroys it.
  event->ignore();
  AskClose();
}

bool BrowserViewQt::TakeBlockedClose() {
  const bool feature_dialog =
      std::any_of(features_.begin(), features_.end(),
                  [](const auto& feature) { return feature->HasOpenDialog(); });
  if (page_->has_open_dialogs() || feature_dialog) {
    events_.CloseAsked();
    return true;
  }
  if (!blocked_)
    return false;
  AskClose();
  return true;
}

void BrowserViewQt::AskClose() {
  // As behind the page's own dialogs, the close is not lost: it goes ahead
  // once the user has answered, and asks the page then.
  if (CloseHeld())
    close_waiting_ = true;
  else
    events_.CloseAsked();
}

void BrowserViewQt::CloseMayGoOn() {
  if (!close_waiting_ || CloseHeld())
    return;
  close_waiting_ = false;
  events_.CloseAsked();
}

bool BrowserViewQt::CloseHeld() const {
  return blocked_ ||
         std::any_of(features_.begin(), features_.end(),
                     [](const auto& feature) { return feature->HoldsClose(); });
}

void BrowserViewQt::WindowDestroyedElsewhere() {
  events_.WindowGone();
}

void BrowserViewQt::TellBlockedLoad(const QUrl& url, const QUrl& first_party) {
  // The engine names the document by its address only; a fragment is no
  // part of it.
  constexpr auto kDocument = QUrl::RemoveFragment;
  if (page_->url().adjusted(kDocument) == first_party.adjusted(kDocument))
    page_->SayLoadBlocked(url);
}

}  // namespace backend_qt
