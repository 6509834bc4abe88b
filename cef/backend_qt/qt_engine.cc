#include "cef/backend_qt/qt_engine.h"

#include <limits.h>
#include <stdlib.h>

#include <QApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QStyleHints>
#include <QWebEngineProfile>

#include <utility>

#include "cef/backend_qt/base/start_up_marks.h"
#include "cef/backend_qt/browser/browser_view_qt.h"
#include "cef/backend_qt/profile/downloads.h"
#include "cef/backend_qt/profile/last_requests.h"
#include "cef/backend_qt/profile/local_file_guard.h"
#include "cef/backend_qt/start_up/drawing_without_opengl.h"
#include "cef/backend_qt/start_up/engine_arguments.h"
#include "cef/backend_qt/start_up/engine_defaults.h"
#include "cef/backend_qt/start_up/nothing_on_disk.h"
#include "cef/backend_qt/start_up/process_environment.h"
#include "cef/backend_qt/start_up/start_up_display.h"
#include "cef/backend_qt/x11/window_caption.h"

namespace backend_qt {

namespace {

// Qt's start-up reports; QT_LOGGING_RULES still overrides these.
constexpr char kQuietQtLog[] =
    "default.info=false\n"
    "qt.webenginecontext.info=false\n";

// The engine writes a page's console messages through Qt's "js" category.
// As in Chromium, a page's console stays in the page (DevTools shows it)
// unless the user asks for it on standard error, every line of it, with
// Chromium's switch.
constexpr char kLoggingSwitch[] = "enable-logging";
constexpr char kLoggingToStandardError[] = "stderr";
constexpr char kPageConsoleKept[] = "js=false";
constexpr char kPageConsoleOnStandardError[] = "js=true";

constexpr char kWindowClassSwitch[] = "class";

// The engine scrolls a wheel notch by this many lines of 20 px; Chromium
// on X11 scrolls 120 px, and pages read the same in WheelEvent.deltaY.
constexpr int kWheelScrollLines = 6;

// Lifts the engine's list of GPUs it will not use, software OpenGL among
// them: the user asks for the OpenGL this machine has, whoever draws it.
constexpr char kIgnoreGpuBlocklistSwitch[] = "ignore-gpu-blocklist";

// Chromium's: pages may open windows without the user's activation, for an
// app that opens windows of its own as it starts.
constexpr char kDisablePopupBlockingSwitch[] = "disable-popup-blocking";

// Sub-processes are this same executable unless the settings name another.
std::string SubprocessPath(const CefSettings& settings) {
  if (!settings.browser_subprocess_path.empty())
    return settings.browser_subprocess_path.ToString();
  char path[PATH_MAX];
  return realpath("/proc/self/exe", path) ? path : std::string();
}

BrowserViewQt* FindBrowserWindow(xcb_window_t window) {
  return dynamic_cast<BrowserViewQt*>(QWidget::find(window));
}

}  // namespace

QtEngine::QtEngine(std::unique_ptr<StartUpDisplay> display,
                   const CefSettings& settings,
                   cef_core::CommandLine& command_line)
    : start_up_display_(std::move(display)) {
  SetProcessEnvironment(settings);
  qt_arguments_ = EngineArguments(command_line.GetProgram().ToString(),
                                  settings, command_line.SwitchArguments());
  const bool user_switches = !settings.command_line_args_disabled;
  const bool software_view = ChooseRendering(
      user_switches && command_line.HasSwitch(kIgnoreGpuBlocklistSwitch));
  const bool console_on_stderr =
      user_switches && command_line.GetSwitchValue(kLoggingSwitch).ToString() ==
                           kLoggingToStandardError;
  MakeApplication(command_line.GetSwitchValue(kWindowClassSwitch).ToString(),
                  software_view, console_on_stderr);
  WatchX11();
  MakeProfile(!user_switches ||
              !command_line.HasSwitch(kDisablePopupBlockingSwitch));
}

void QtEngine::SetProcessEnvironment(const CefSettings& settings) {
  PrepareProcessEnvironment(*start_up_display_);
  // Windows are X11 windows: their handles are X11 ids.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("QTWEBENGINEPROCESS_PATH", SubprocessPath(settings).c_str(), 1);
  // Nothing is written to disk: no shader caches either.
  setenv("QT_DISABLE_SHADER_DISK_CACHE", "1", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  // Pages are shown to assistive tools while one is listening, as Chromium
  // does; Qt leaves that off on Linux unless asked.
  setenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1", 0);
}

bool QtEngine::ChooseRendering(bool opengl_asked) {
  if (!opengl_asked && start_up_display_->DrawsOpenGLInSoftware()) {
    // OpenGL on the CPU costs more than it gives: compiling its shaders
    // takes most of the start-up and of every new window. Draw the page's
    // view in software instead, unless the user chose otherwise. Pages get
    // no WebGL then, as in Chromium, which will not use such OpenGL for it
    // unless asked to.
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
      return false;
    DrawWithoutOpenGL();
    return true;
  }
  // The page's view is drawn with OpenGL; a window made for it from the
  // start is not torn down and made again when the view arrives. Qt reads
  // this when it makes a window and offers no call for it.
  setenv("QT_WIDGETS_RHI", "1", 1);
  setenv("QT_WIDGETS_RHI_BACKEND", "opengl", 1);
  return false;
}

void QtEngine::MakeApplication(const std::string& window_class,
                               bool software_view,
                               bool console_on_stderr) {
  for (std::string& argument : qt_arguments_)
    qt_argv_.push_back(argument.data());
  qt_argv_.push_back(nullptr);
  qt_argc_ = static_cast<int>(qt_arguments_.size());

  // WM_CLASS is ("ravelune", "Ravelune"), as the desktop entry expects. An
  // app with a launcher of its own names its class with --class, as in
  // Chromium, so that the desktop groups its windows under that launcher.
  QCoreApplication::setApplicationName(
      window_class.empty() ? QStringLiteral("Ravelune")
                           : QString::fromStdString(window_class));
  // The engine draws into OpenGL contexts shared with Qt's; a view drawn in
  // software uses none.
  if (!software_view)
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  QLoggingCategory::setFilterRules(
      QString::fromLatin1(kQuietQtLog) +
      QLatin1String(console_on_stderr ? kPageConsoleOnStandardError
                                      : kPageConsoleKept));
  KeepQtSettingsOffDisk();
  MarkMoment("making the Qt application");
  application_ = std::make_unique<QApplication>(qt_argc_, qt_argv_.data());
  MarkMoment("Qt application made");
  // Closed only now: an OpenGL driver its probe loaded stays loaded for
  // Qt's own connection instead of being loaded a second time.
  start_up_display_.reset();
  QGuiApplication::setDesktopFileName(QStringLiteral("ravelune"));
  // The run ends when the client says so, not when Qt sees no window.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::styleHints()->setWheelScrollLines(kWheelScrollLines);
  if (software_view)
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

void QtEngine::WatchX11() {
  auto* x11 =
      application_->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11)
    return;
  x11_connection_ = x11->connection();
  caption_watch_ =
      std::make_unique<CaptionWatch>(x11_connection_, FindBrowserWindow);
  application_->installNativeEventFilter(caption_watch_.get());
  // Qt drops the close of a window that its page's dialog blocks.
  close_messages_ = std::make_unique<X11CloseMessages>(
      x11_connection_, [](xcb_window_t window) {
        BrowserViewQt* browser = FindBrowserWindow(window);
        return browser && browser->TakeBlockedClose();
      });
  application_->installNativeEventFilter(close_messages_.get());
  destroyed_windows_ =
      std::make_unique<X11DestroyedWindows>([](xcb_window_t window) {
        if (BrowserViewQt* browser = FindBrowserWindow(window))
          browser->WindowDestroyedElsewhere();
      });
  application_->installNativeEventFilter(destroyed_windows_.get());
  // What a download wrote goes with the run, whatever ends it.
  connection_loss_ =
      std::make_unique<X11ConnectionLoss>(x11_connection_, [this] {
        if (downloads_)
          downloads_->RemoveScratches();
      });
}

void QtEngine::MakeProfile(bool popup_blocking) {
  // Without a storage name the profile is off the record: in memory only.
  profile_ = new QWebEngineProfile();
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  KeepProfileOffDisk(profile_);
  ApplyChromiumDefaults(profile_);
  ApplyChromiumDefaults(profile_->settings(), popup_blocking);
  last_requests_ = new LastRequests(profile_);
  downloads_ = new Downloads(profile_);
  // A file the user chose is written whole before the run ends.
  last_requests_->HoldWhile([this] { return downloads_->HoldsEndOfRun(); });
  file_guard_ = new LocalFileGuard(
      profile_, [](const QUrl& url, const QUrl& first_party) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
          if (auto* browser = dynamic_cast<BrowserViewQt*>(window))
            browser->TellBlockedLoad(url, first_party);
        }
      });
  profile_->setUrlRequestInterceptor(file_guard_);
  MarkMoment("profile made");
}

QtEngine::~QtEngine() {
  // Pages before their profile, the profile and the event filters (the
  // caption watch's timer among them) before Qt.
  connection_loss_.reset();
  delete profile_;
  caption_watch_.reset();
  close_messages_.reset();
  destroyed_windows_.reset();
  application_.reset();
}

}  // namespace backend_qt
