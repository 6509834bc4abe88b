#include "browser/browser_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include <chrono>

#include "backend/engine_url.h"
#include "backend/qt_strings.h"
#include "browser/empty_body_check.h"
#include "browser/popup_windows.h"
#include "browser_registry.h"
#include "browser_wrappers.h"
#include "page/dialog_page.h"
#include "page/full_screen.h"
#include "page/page_context_menu.h"
#include "page/page_printing.h"
#include "page/permission_requests.h"
#include "start_up/start_up_marks.h"
#include "x11/window_caption.h"

namespace cef_runtime {

namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;
// The room a default-sized window leaves on each side of the screen's free
// area, as Chromium's windows do.
constexpr int kScreenMargin = 10;
// How long a page may leave a close request unanswered, not counting time
// in which a dialog is up, before it is taken for hung.
constexpr std::chrono::seconds kHungPageTimeout{3};

// The engine names errors "net::ERR_..."; the API's text is the bare name.
QString ShortErrorName(const QString& text) {
  static const QString kPrefix = QStringLiteral("net::");
  return text.startsWith(kPrefix) ? text.mid(kPrefix.size()) : text;
}

template <class Handler, class Call>
void Notify(const BrowserRecordPtr& record,
            CefRefPtr<Handler> (CefClient::*getter)(),
            Call call) {
  if (!record->client || record->close.closing_or_closed())
    return;
  if (CefRefPtr<Handler> handler = (record->client.get()->*getter)())
    call(handler.get());
}

}  // namespace

// The page of one browser; routes console output to the client first.
class Page : public DialogPage {
 public:
  Page(BrowserRecordPtr record, QWebEngineProfile* profile, QObject* parent)
      : DialogPage(record, profile, parent), record_(std::move(record)) {}

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                const QString& message,
                                int line,
                                const QString& source) override {
    bool handled = false;
    Notify(record_, &CefClient::GetDisplayHandler,
           [&](CefDisplayHandler* handler) {
             handled = handler->OnConsoleMessage(
                 WrapBrowser(record_), ToCef(message), ToCef(source), line);
           });
    if (!handled)
      QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
  }

 private:
  const BrowserRecordPtr record_;
};

BrowserWindow::BrowserWindow(BrowserRecordPtr record,
                             QWebEngineProfile* profile,
                             const CefWindowInfo& window_info,
                             const CefBrowserSettings& settings)
    : record_(std::move(record)), page_(new Page(record_, profile, this)) {
  SetInitialCaption(this, ToQt(window_info.window_name));

  QWebEngineSettings* page_settings = page_->settings();
  // The client shows its own page for failed loads; the engine's would
  // flash first.
  page_settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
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
          &BrowserWindow::OnTitleChanged);
  connect(page_, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
    Mark("address changed");
    Notify(record_, &CefClient::GetDisplayHandler,
           [&](CefDisplayHandler* handler) {
             handler->OnAddressChange(WrapBrowser(record_),
                                      WrapMainFrame(record_), ToCef(url));
           });
  });
  connect(page_, &QWebEnginePage::loadingChanged, this,
          &BrowserWindow::OnLoadingChanged);
  connect(page_, &QWebEnginePage::newWindowRequested, this,
          &BrowserWindow::OnNewWindowRequested);
  connect(page_, &QWebEnginePage::windowCloseRequested, this, [this] {
    PostCloseEvent(record_, [](CloseTracker& close) { close.PageAgreed(); });
  });

  hang_timer_.setSingleShot(true);
  hang_timer_.setInterval(kHungPageTimeout);
  connect(&hang_timer_, &QTimer::timeout, this, [this] {
    PostCloseEvent(record_, [](CloseTracker& close) { close.HangTimeout(); });
  });
}

BrowserWindow::~BrowserWindow() {
  // The page reports events while the view tears it down; nobody listens
  // anymore.
  page_->disconnect(this);
}

void BrowserWindow::Show() {
  show();
  Mark("window shown");
}

void BrowserWindow::Navigate(const std::string& url) {
  load(ToEngineUrl(url));
  Mark("load asked for");
}

CefWindowHandle BrowserWindow::WindowHandle() {
  return static_cast<CefWindowHandle>(winId());
}

std::string BrowserWindow::CurrentUrl() const {
  return page_->url().toString(QUrl::FullyEncoded).toStdString();
}

void BrowserWindow::ShowDocument(const std::string& html,
                                 const std::string& url) {
  const QString document = QString::fromStdString(html);
  const QUrl address(QString::fromStdString(url));
  // Loading from inside the engine's load notification is not allowed.
  record_->browsers->Post(
      [window = QPointer<BrowserWindow>(this), document, address] {
        if (!window)
          return;
        window->shown_documents_.WillShow();
        window->page_->setHtml(document, address);
      });
}

void BrowserWindow::RequestPageClose() {
  page_->triggerAction(QWebEnginePage::RequestClose);
}

void BrowserWindow::StartHangTimer() {
  hang_timer_.start();
}

void BrowserWindow::StopHangTimer() {
  hang_timer_.stop();
}

void BrowserWindow::Hide() {
  hide();
}

void BrowserWindow::CancelDialogs() {
  page_->CancelDialogs();
}

void BrowserWindow::WhenPageCaughtUp(std::function<void()> done) {
  // A no-op in the runtime's own script world, which the page cannot see;
  // its answer comes back in order after the page's earlier messages.
  page_->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                       [done = std::move(done)](const QVariant&) { done(); });
}

void BrowserWindow::closeEvent(QCloseEvent* event) {
  // The window goes only once the close tracker says so; the runtime then
  // destroys it.
  event->ignore();
  PostCloseEvent(record_,
                 [](CloseTracker& close) { close.CloseRequested(false); });
}

void BrowserWindow::contextMenuEvent(QContextMenuEvent* event) {
  ShowPageContextMenu(this, printing_, event->globalPos());
}

void BrowserWindow::Mark(const char* moment) const {
  if (MarksWanted())
    MarkMoment("browser " + std::to_string(record_->id) + " " + moment);
}

void BrowserWindow::OnTitleChanged(const QString& title) {
  Mark("title changed");
  // The engine reports its address text in place of a missing or empty
  // title; only the document can tell which it is. A document with a title
  // element has a title, even an empty one; one without has none to report.
  // A source view has none of its own: the engine's text for it is the
  // file's name or the address without its scheme, where Chromium names it
  // by its whole address.
  const QUrl url = page_->url();
  if (url.scheme() == QLatin1String("view-source")) {
    DeliverTitle(url.toString(QUrl::FullyEncoded));
    return;
  }
  if (title.isEmpty() || !url.toString().contains(title)) {
    DeliverTitle(title);
    return;
  }
  QPointer<BrowserWindow> self(this);
  page_->runJavaScript(
      QStringLiteral("document.querySelector('title') ? document.title : null"),
      QWebEngineScript::ApplicationWorld, [self](const QVariant& value) {
        if (self && !value.isNull())
          self->DeliverTitle(value.toString());
      });
}

void BrowserWindow::DeliverTitle(const QString& title) {
  Notify(record_, &CefClient::GetDisplayHandler,
         [&](CefDisplayHandler* handler) {
           handler->OnTitleChange(WrapBrowser(record_), ToCef(title));
         });
}

void BrowserWindow::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  const bool is_loading =
      info.status() == QWebEngineLoadingInfo::LoadStartedStatus;
  Mark(is_loading ? "load started" : "load ended");
  if (is_loading)
    shown_documents_.LoadStarted(info.url());
  // However a document the runtime showed ends, the page did not fail.
  const bool shown_document =
      !is_loading && shown_documents_.IsShownDocument(info.url());
  Notify(record_, &CefClient::GetLoadHandler, [&](CefLoadHandler* handler) {
    CefRefPtr<CefBrowser> browser = WrapBrowser(record_);
    switch (info.status()) {
      case QWebEngineLoadingInfo::LoadStartedStatus:
        handler->OnLoadingStateChange(browser, true, history()->canGoBack(),
                                      history()->canGoForward());
        handler->OnLoadStart(browser, WrapMainFrame(record_));
        return;
      case QWebEngineLoadingInfo::LoadSucceededStatus:
        handler->OnLoadEnd(browser, WrapMainFrame(record_), 200);
        break;
      case QWebEngineLoadingInfo::LoadStoppedStatus:
        if (!shown_document) {
          handler->OnLoadError(browser, WrapMainFrame(record_), ERR_ABORTED,
                               "ERR_ABORTED", ToCef(info.url()));
        }
        break;
      case QWebEngineLoadingInfo::LoadFailedStatus:
        // Qt 6.8 may end a load early as failed without an error code,
        // while the load goes on and commits; that is no failure.
        if (shown_document || info.errorCode() == ERR_NONE)
          break;
        if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
          ReportHttpError(info.url(), info.errorCode());
          return;
        } else {
          handler->OnLoadError(browser, WrapMainFrame(record_),
                               static_cast<cef_errorcode_t>(info.errorCode()),
                               ToCef(ShortErrorName(info.errorString())),
                               ToCef(info.url()));
        }
        break;
    }
    if (!is_loading) {
      handler->OnLoadingStateChange(browser, false, history()->canGoBack(),
                                    history()->canGoForward());
    }
  });
}

void BrowserWindow::ReportHttpError(const QUrl& url, int status) {
  // An HTTP error answer with a body is a page that loaded; one without is
  // a failed load, shown as an error page.
  QPointer<BrowserWindow> self(this);
  CheckForEmptyBody(page_, [self, url, status](bool empty) {
    if (!self)
      return;
    const bool failed = empty && self->page_->url() == url;
    Notify(
        self->record_, &CefClient::GetLoadHandler,
        [&](CefLoadHandler* handler) {
          CefRefPtr<CefBrowser> browser = WrapBrowser(self->record_);
          if (failed) {
            handler->OnLoadError(browser, WrapMainFrame(self->record_),
                                 ERR_HTTP_RESPONSE_CODE_FAILURE,
                                 "ERR_HTTP_RESPONSE_CODE_FAILURE", ToCef(url));
          } else {
            handler->OnLoadEnd(browser, WrapMainFrame(self->record_), status);
          }
          handler->OnLoadingStateChange(browser, false,
                                        self->history()->canGoBack(),
                                        self->history()->canGoForward());
        });
  });
}

void BrowserWindow::OnNewWindowRequested(QWebEngineNewWindowRequest& request) {
  OpenPopup(record_, page_->profile(), request);
}

}  // namespace cef_runtime
