#include "browser/browser_view_qt.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <chrono>

#include "base/engine_url.h"
#include "base/qt_strings.h"
#include "browser/empty_body_check.h"
#include "browser/popup_request.h"
#include "browser/sub_frame_failures.h"
#include "page/browser_page.h"
#include "page/download_dialogs.h"
#include "page/full_screen.h"
#include "page/page_context_menu.h"
#include "page/page_printing.h"
#include "page/permission_requests.h"
#include "profile/local_file_guard.h"
#include "base/start_up_marks.h"
#include "x11/window_caption.h"

namespace backend_qt {

namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;
// The room a default-sized window leaves on each side of the screen's free
// area, as Chromium's windows do.
constexpr int kScreenMargin = 10;
// How long a page may leave a close request unanswered, not counting time
// in which a dialog is up, before it is taken for hung.
constexpr std::chrono::seconds kHungPageTimeout{3};


}  // namespace

// The page of one browser, with the finder of its failed sub-frames,
// whose requests for a check no one else sees.
class Page : public BrowserPage {
 public:
  Page(cef_core::BrowserEvents& events, QWebEngineProfile* profile, QObject* parent)
      : BrowserPage(events, profile, parent),
        sub_frame_failures_(new SubFrameFailures(this, events)) {}

  SubFrameFailures& sub_frame_failures() { return *sub_frame_failures_; }

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                const QString& message,
                                int line,
                                const QString& source) override {
    if (!sub_frame_failures_->TakeCheckRequest(message))
      BrowserPage::javaScriptConsoleMessage(level, message, line, source);
  }

 private:
  // Owned by the page.
  SubFrameFailures* const sub_frame_failures_;
};

BrowserViewQt::BrowserViewQt(cef_core::BrowserEvents& events,
                             int browser_id,
                             QWebEngineProfile* profile,
                             LocalFileGuard& file_guard,
                             xcb_connection_t* connection,
                             const CefWindowInfo& window_info,
                             const CefBrowserSettings& settings)
    : events_(events),
      browser_id_(browser_id),
      file_guard_(file_guard),
      page_(new Page(events, profile, this)) {
  // Makes the native window, whose id the X server knows it by.
  const auto window_id = static_cast<uint32_t>(winId());
  if (connection)
    SetInitialCaption(connection, window_id, ToQt(window_info.window_name));

  QWebEngineSettings* page_settings = page_->settings();
  // The client shows its own page for failed loads, so the engine's is
  // left out where a failed sub-frame can be found without it.
  page_settings->setAttribute(QWebEngineSettings::ErrorPageEnabled,
                              SubFrameFailures::WantsEngineErrorPages());
  if (settings.javascript != STATE_DEFAULT) {
    page_settings->setAttribute(QWebEngineSettings::JavascriptEnabled,
                                settings.javascript == STATE_ENABLED);
  }
  setPage(page_);
  printing_ = new PagePrinting(this);
  DenyPermissionRequests(page_);
  new FullScreen(page_, this);

  QSize size(window_info.width, window_info.height);
  if (size.isEmpty()) {
    size = QSize(kDefaultWidth, kDefaultHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QSize room = screen->availableSize();
      // On a small or scaled screen the default size with the window
      // manager's frame around it would reach past the screen's edge; the
      // window manager knows its frame, so the window fills the free area
      // through it.
      if (size.width() + 2 * kScreenMargin > room.width() ||
          size.height() + 2 * kScreenMargin > room.height()) {
        setWindowState(Qt::WindowMaximized);
      }
      size = size.boundedTo(room);
    }
  }
  resize(size);
  // The engine reports a coordinate the page left out as 0, so a pop-up
  // asked for at 0,0 cannot be told from one given no position; both keep
  // the window manager's placement rather than pin every pop-up to the
  // corner.
  if (window_info.x || window_info.y)
    move(window_info.x, window_info.y);

  connect(page_, &QWebEnginePage::titleChanged, this,
          &BrowserViewQt::OnTitleChanged);
  connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
    Mark("address changed");
    events_.AddressChanged(ToCef(url));
  });
  connect(page_, &QWebEnginePage::loadingChanged, this,
          &BrowserViewQt::OnLoadingChanged);
  connect(page_, &QWebEnginePage::newWindowRequested, this,
          &BrowserViewQt::OnNewWindowRequested);
  hang_timer_.setSingleShot(true);
  hang_timer_.setInterval(kHungPageTimeout);
  connect(&hang_timer_, &QTimer::timeout, this,
          [this] { events_.HangTimerFired(); });
}

BrowserViewQt::~BrowserViewQt() {
  // The page reports events while the view tears it down; nobody listens
  // anymore.
  page_->disconnect(this);
}

void BrowserViewQt::Show() {
  show();
  Mark("window shown");
}

void BrowserViewQt::Navigate(const std::string& url) {
  const QUrl address = ToEngineUrl(url);
  file_guard_.AllowFolderOf(address);
  load(address);
  Mark("load asked for");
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
    shown_documents_.WillShow();
    page_->setHtml(document, address);
  });
}

void BrowserViewQt::ShowFrameDocument(int64_t frame_id,
                                      const std::string& html,
                                      const std::string&) {
  page_->sub_frame_failures().ShowDocument(frame_id,
                                           QString::fromStdString(html));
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
  // A save dialog goes with its window, and the download with it.
  if (!page_->has_open_dialogs() && !HasSaveDialog(this))
    return false;
  events_.CloseAsked();
  return true;
}

void BrowserViewQt::contextMenuEvent(QContextMenuEvent* event) {
  ShowPageContextMenu(this, printing_, event->globalPos());
}

void BrowserViewQt::Mark(const char* moment) const {
  if (MarksWanted())
    MarkMoment("browser " + std::to_string(browser_id_) + " " + moment);
}

void BrowserViewQt::OnTitleChanged(const QString& title) {
  Mark("title changed");
  // The engine reports its address text in place of a missing or empty
  // title; only the document can tell which it is. A document with a title
  // element has a title, even an empty one; one without has none to report.
  // A source view has none of its own: the engine's text for it is the
  // file's name or the address without its scheme, where Chromium names it
  // by its whole address.
  // The engine's own error document, shown until the client's page replaces
  // it, is no page of the client's.
  const QUrl url = page_->url();
  if (url.scheme() == QLatin1String("view-source")) {
    DeliverTitle(url.toString(QUrl::FullyEncoded));
    return;
  }
  if (title.isEmpty() || !url.toString().contains(title)) {
    DeliverTitle(title);
    return;
  }
  QPointer<BrowserViewQt> self(this);
  page_->runJavaScript(
      QStringLiteral("location.protocol !== 'chrome-error:' &&"
                     " document.querySelector('title') ? document.title"
                     " : null"),
      QWebEngineScript::ApplicationWorld, [self](const QVariant& value) {
        if (self && !value.isNull())
          self->DeliverTitle(value.toString());
      });
}

void BrowserViewQt::DeliverTitle(const QString& title) {
  events_.TitleChanged(ToCef(title));
}

void BrowserViewQt::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  const bool is_loading =
      info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
  Mark(is_loading ? "load started" : "load ended");
  // However a document the runtime showed ends, the page did not fail.
  const bool shown_document = shown_documents_.IsShownDocument(info.url());
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      shown_documents_.LoadStarted(info.url());
      ReportLoadingState(true);
      events_.LoadStarted();
      return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      events_.LoadEnded(200);
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      if (!shown_document)
        ReportFailure(ERR_ABORTED, info.url());
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      // Qt 6.8 may end a load early as failed without an error code,
      // while the load goes on and commits; that is no failure.
      if (shown_document || info.errorCode() == ERR_NONE)
        break;
      if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        ReportHttpError(info.url(), info.errorCode());
        return;
      }
      ReportFailure(static_cast<cef_errorcode_t>(info.errorCode()), info.url(),
                    info.errorString());
      break;
  }
  ReportLoadingState(false);
}

void BrowserViewQt::ReportLoadingState(bool is_loading) {
  events_.LoadingStateChanged(is_loading, history()->canGoBack(),
                              history()->canGoForward());
}

void BrowserViewQt::ReportFailure(cef_errorcode_t code,
                                  const QUrl& url,
                                  const QString& engine_text) {
  events_.LoadFailed(cef_core::LoadFailure(code, ToCef(url),
                                           cef_core::FrameInfo(),
                                           engine_text.toStdString()));
}

void BrowserViewQt::ReportHttpError(const QUrl& url, int status) {
  // An HTTP error answer with a body is a page that loaded; one without is
  // a failed load, shown as an error page.
  QPointer<BrowserViewQt> self(this);
  CheckForEmptyBody(page_, [self, url, status](bool empty) {
    if (!self)
      return;
    if (empty && self->page_->url() == url) {
      self->ReportFailure(ERR_HTTP_RESPONSE_CODE_FAILURE, url);
    } else {
      self->events_.LoadEnded(status);
    }
    self->ReportLoadingState(false);
  });
}

void BrowserViewQt::OnNewWindowRequested(QWebEngineNewWindowRequest& request) {
  PopupRequestQt popup(request);
  events_.PopupRequested(popup);
}

}  // namespace backend_qt
