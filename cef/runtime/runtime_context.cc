#include "runtime_context.h"

#include <limits.h>
#include <stdlib.h>

#include <QApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>

#include <algorithm>
#include <cstdio>

#include "browser_window.h"
#include "browser_wrappers.h"
#include "engine_defaults.h"
#include "local_file_guard.h"
#include "nothing_on_disk.h"
#include "process_environment.h"
#include "qt_strings.h"
#include "software_gl.h"
#include "window_caption.h"
#include "x11_display.h"

namespace cef_runtime {

namespace {

// The engine's own log is chatter for a user; a --log-level given on the
// command line comes later and wins.
constexpr char kQuietEngineLog[] = "--log-level=3";

// Qt's start-up reports; QT_LOGGING_RULES still overrides these.
constexpr char kQuietQtLog[] =
    "default.info=false\n"
    "qt.webenginecontext.info=false";

void ReportError(const std::string& program, const char* message) {
  std::fprintf(stderr, "%s: %s\n", program.c_str(), message);
}

// Sub-processes are this same executable unless the settings name another.
std::string SubprocessPath(const CefSettings& settings) {
  if (!settings.browser_subprocess_path.empty())
    return settings.browser_subprocess_path.ToString();
  char path[PATH_MAX];
  return realpath("/proc/self/exe", path) ? path : std::string();
}

// An address the engine can load: absolute ones as they are, anything
// else fixed up the way an address bar would.
QUrl ToEngineUrl(const std::string& url) {
  const QString text = QString::fromStdString(url);
  const QUrl parsed(text);
  if (parsed.isValid() && !parsed.isRelative())
    return parsed;
  return QUrl::fromUserInput(text);
}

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

// Adds |argument| to the engine's switches. The engine keeps only the last
// of several feature lists, so a list given twice is merged into one.
void AddEngineSwitch(std::vector<std::string>* arguments,
                     const std::string& argument) {
  for (const char* list : {"--enable-features=", "--disable-features="}) {
    if (argument.rfind(list, 0) != 0)
      continue;
    for (std::string& given : *arguments) {
      if (given.rfind(list, 0) == 0) {
        given += "," + argument.substr(std::char_traits<char>::length(list));
        return;
      }
    }
  }
  arguments->push_back(argument);
}

CefRefPtr<CefLifeSpanHandler> LifeSpanHandlerOf(
    const CefRefPtr<CefClient>& client) {
  return client ? client->GetLifeSpanHandler() : nullptr;
}

}  // namespace

std::unique_ptr<RuntimeContext>& RuntimeContext::Instance() {
  static std::unique_ptr<RuntimeContext> instance;
  return instance;
}

bool RuntimeContext::Initialize(const CefMainArgs& args,
                                const CefSettings& settings,
                                CefRefPtr<CefApp> app) {
  if (Instance())
    return false;
  Instance() = Create(args, settings, std::move(app));
  return Instance() != nullptr;
}

void RuntimeContext::Shutdown() {
  // Get() answers null from here on, while the context tears down.
  Instance().reset();
}

RuntimeContext* RuntimeContext::Get() {
  return Instance().get();
}

RuntimeContext::RuntimeContext(CefRefPtr<CefApp> app,
                               CefRefPtr<CommandLineImpl> command_line)
    : app_(std::move(app)), command_line_(std::move(command_line)) {}

std::unique_ptr<RuntimeContext> RuntimeContext::Create(
    const CefMainArgs& args,
    const CefSettings& settings,
    CefRefPtr<CefApp> app) {
  CefRefPtr<CommandLineImpl> command_line =
      new CommandLineImpl(args.argc, args.argv);
  const std::string program = command_line->GetProgram().ToString();
  if (settings.multi_threaded_message_loop) {
    ReportError(program, "a message loop on its own thread is not supported");
    return nullptr;
  }
  if (!CanOpenDisplay()) {
    ReportError(program, "cannot open the X display");
    return nullptr;
  }
  if (app)
    app->OnBeforeCommandLineProcessing(CefString(), command_line);

  std::unique_ptr<RuntimeContext> context(
      new RuntimeContext(app, command_line));
  context->StartEngine(settings, program);
  return context;
}

void RuntimeContext::StartEngine(const CefSettings& settings,
                                 const std::string& program) {
  PrepareProcessEnvironment();
  // Windows are X11 windows: their handles are X11 ids.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("QTWEBENGINEPROCESS_PATH", SubprocessPath(settings).c_str(), 1);
  // Nothing is written to disk: no shader caches either.
  setenv("QT_DISABLE_SHADER_DISK_CACHE", "1", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  // Pages are shown to assistive tools while one is listening, as Chromium
  // does; Qt leaves that off on Linux unless asked.
  setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 0);

  // Everything after this marker goes to the engine, one switch per
  // argument, so values are never split or reinterpreted.
  qt_arguments_ = {program, "--webEngineArgs", kQuietEngineLog};
  if (settings.no_sandbox)
    qt_arguments_.push_back("--no-sandbox");
  if (!settings.command_line_args_disabled) {
    for (const std::string& argument : command_line_->SwitchArguments())
      AddEngineSwitch(&qt_arguments_, argument);
  }
  for (const char* argument : LocalFileGuard::kEngineSwitches)
    AddEngineSwitch(&qt_arguments_, argument);
  for (const char* argument : kChromiumDefaultSwitches)
    AddEngineSwitch(&qt_arguments_, argument);
  if (settings.single_process)
    qt_arguments_.push_back("--single-process");
  if (settings.remote_debugging_port > 0) {
    qt_arguments_.push_back("--remote-debugging-port=" +
                            std::to_string(settings.remote_debugging_port));
  }
  for (std::string& argument : qt_arguments_)
    qt_argv_.push_back(argument.data());
  qt_argv_.push_back(nullptr);
  qt_argc_ = static_cast<int>(qt_arguments_.size());

  // WM_CLASS is ("ravelune", "Ravelune"), as the desktop entry expects.
  QCoreApplication::setApplicationName(QStringLiteral("Ravelune"));
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  QLoggingCategory::setFilterRules(QString::fromLatin1(kQuietQtLog));
  KeepQtSettingsOffDisk();
  application_ = std::make_unique<QApplication>(qt_argc_, qt_argv_.data());
  QGuiApplication::setDesktopFileName(QStringLiteral("ravelune"));
  // The run ends when the client says so, not when Qt sees no window.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  if (auto* x11 =
          application_->nativeInterface<QNativeInterface::QX11Application>()) {
    caption_watch_ = std::make_unique<CaptionWatch>(x11->connection());
    application_->installNativeEventFilter(caption_watch_.get());
  }
  close_messages_ = std::make_unique<X11CloseMessages>(
      [this](uint32_t window) { return TakeBlockedClose(window); });
  application_->installNativeEventFilter(close_messages_.get());

  ChooseRendering();

  // Without a storage name the profile is off the record: in memory only.
  profile_ = new QWebEngineProfile();
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  KeepProfileOffDisk(profile_);
  ApplyChromiumDefaults(profile_);
  ApplyChromiumDefaults(profile_->settings());
  file_guard_ = new LocalFileGuard(profile_);
  profile_->setUrlRequestInterceptor(file_guard_);
}

void RuntimeContext::ChooseRendering() {
  if (OpenGLIsSoftware()) {
    // OpenGL on the CPU costs more than it gives: compiling its shaders
    // takes most of the start-up and of every new window. Draw the page's
    // view in software instead, unless the user chose otherwise.
    if (!qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
      QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  } else {
    // The page's view is drawn with OpenGL; a window made for it from the
    // start is not torn down and made again when the view arrives. Qt reads
    // this when it makes a window and offers no call for it.
    setenv("QT_WIDGETS_RHI", "1", 1);
    setenv("QT_WIDGETS_RHI_BACKEND", "opengl", 1);
  }
}

RuntimeContext::~RuntimeContext() {
  // Browsers still open at shutdown go without callbacks; their clients
  // are released so nothing outlives the engine.
  for (const BrowserRecordPtr& record : live_browsers_) {
    record->close.Shutdown();
    delete record->window.data();
    record->client = nullptr;
  }
  live_browsers_.clear();
  // Pages before their profile, the profile before Qt.
  delete profile_;
  close_messages_.reset();
  application_.reset();
  app_ = nullptr;
}

void RuntimeContext::Run() {
  if (loop_state_ == LoopState::kQuitBeforeRun) {
    loop_state_ = LoopState::kIdle;
    return;
  }
  loop_state_ = LoopState::kRunning;
  application_->exec();
  loop_state_ = LoopState::kIdle;
}

void RuntimeContext::Quit() {
  // Qt drops an exit asked for while no loop runs; the next Run honours it.
  if (loop_state_ == LoopState::kRunning)
    QCoreApplication::exit(0);
  else
    loop_state_ = LoopState::kQuitBeforeRun;
}

BrowserRecordPtr RuntimeContext::NewRecord(CefRefPtr<CefClient> client,
                                           bool is_popup) {
  auto record = std::make_shared<BrowserRecord>();
  record->id = next_browser_id_++;
  record->is_popup = is_popup;
  record->client = std::move(client);
  for (int i = 0; i < open_dialogs_; ++i)
    record->close.EngineHeld();
  live_browsers_.push_back(record);
  return record;
}

void RuntimeContext::CreateBrowserLater(const CefWindowInfo& window_info,
                                        CefRefPtr<CefClient> client,
                                        const std::string& url,
                                        const CefBrowserSettings& settings) {
  QTimer::singleShot(
      0, application_.get(), [this, window_info, client, url, settings] {
        const QUrl address = ToEngineUrl(url);
        file_guard_->AllowFolderOf(address);
        BrowserRecordPtr record = NewRecord(client, /*is_popup=*/false);
        auto* window =
            new BrowserWindow(record, profile_, window_info, settings);
        record->window = window;
        window->show();
        if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(client))
          handler->OnAfterCreated(WrapBrowser(record));
        if (record->window)
          record->window->load(address);
      });
}

void RuntimeContext::OpenPopup(const BrowserRecordPtr& opener,
                               QWebEngineNewWindowRequest& request) {
  // A page being closed opens nothing more.
  if (opener->close.closing_or_closed())
    return;
  CefWindowInfo window_info;
  window_info.SetAsPopup(kNullWindowHandle, CefString());
  CefPopupFeatures features;
  const QRect geometry = request.requestedGeometry();
  if (geometry.isValid()) {
    features.x = window_info.x = geometry.x();
    features.y = window_info.y = geometry.y();
    features.width = window_info.width = geometry.width();
    features.height = window_info.height = geometry.height();
    features.x_set = features.y_set = true;
    features.width_set = features.height_set = true;
  }
  CefRefPtr<CefClient> client = opener->client;
  CefBrowserSettings settings;
  bool no_javascript_access = false;
  if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(client)) {
    if (handler->OnBeforePopup(WrapBrowser(opener), WrapMainFrame(opener),
                               ToCef(request.requestedUrl()), CefString(),
                               ToDisposition(request.destination()),
                               request.isUserInitiated(), features, window_info,
                               client, settings, &no_javascript_access)) {
      return;
    }
  }

  BrowserRecordPtr record = NewRecord(client, /*is_popup=*/true);
  auto* window = new BrowserWindow(record, profile_, window_info, settings);
  record->window = window;
  request.openIn(window->page());
  window->show();
  if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(client))
    handler->OnAfterCreated(WrapBrowser(record));
}

void RuntimeContext::RequestClose(const BrowserRecordPtr& record,
                                  bool force_close) {
  PostCloseEvent(record, [force_close](CloseTracker& close) {
    close.CloseRequested(force_close);
  });
}

void RuntimeContext::DestroyBrowser(const BrowserRecordPtr& record) {
  delete record->window.data();
  live_browsers_.erase(
      std::remove(live_browsers_.begin(), live_browsers_.end(), record),
      live_browsers_.end());
  if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(record->client))
    handler->OnBeforeClose(WrapBrowser(record));
  record->client = nullptr;
}

bool RuntimeContext::TakeBlockedClose(uint32_t window) {
  for (const BrowserRecordPtr& record : live_browsers_) {
    if (record->window && record->close.has_open_dialogs() &&
        record->window->WindowHandle() == window) {
      RequestClose(record, /*force_close=*/false);
      return true;
    }
  }
  return false;
}

void RuntimeContext::DialogOpened(const BrowserRecordPtr& record) {
  ++open_dialogs_;
  record->close.DialogOpened();
  for (const BrowserRecordPtr& browser : live_browsers_)
    browser->close.EngineHeld();
}

void RuntimeContext::DialogReturned(const BrowserRecordPtr& record) {
  --open_dialogs_;
  // A copy: the last step below may take |record| off the list.
  const std::vector<BrowserRecordPtr> browsers = live_browsers_;
  for (const BrowserRecordPtr& browser : browsers)
    browser->close.EngineReleased();
  record->close.DialogReturned();
}

}  // namespace cef_runtime
