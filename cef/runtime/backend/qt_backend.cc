#include "backend/qt_backend.h"

#include <limits.h>
#include <stdlib.h>

#include <QApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QTimer>
#include <QWebEngineProfile>

#include "backend/engine_url.h"
#include "browser/browser_window.h"
#include "browser_registry.h"
#include "page/local_file_guard.h"
#include "start_up/engine_defaults.h"
#include "start_up/nothing_on_disk.h"
#include "start_up/process_environment.h"
#include "start_up/start_up_display.h"
#include "start_up/start_up_marks.h"
#include "x11/window_caption.h"

namespace cef_runtime {

namespace {

// The engine's own log is chatter for a user; a --log-level given on the
// command line comes later and wins.
constexpr char kQuietEngineLog[] = "--log-level=3";

// Qt's start-up reports; QT_LOGGING_RULES still overrides these.
constexpr char kQuietQtLog[] =
    "default.info=false\n"
    "qt.webenginecontext.info=false";

constexpr char kWindowClassSwitch[] = "class";

// Sub-processes are this same executable unless the settings name another.
std::string SubprocessPath(const CefSettings& settings) {
  if (!settings.browser_subprocess_path.empty())
    return settings.browser_subprocess_path.ToString();
  char path[PATH_MAX];
  return realpath("/proc/self/exe", path) ? path : std::string();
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

}  // namespace

QtBackend::QtBackend(std::unique_ptr<StartUpDisplay> display)
    : start_up_display_(std::move(display)) {}

bool QtBackend::Start(const CefSettings& settings,
                      CommandLine& command_line,
                      BrowserRegistry& browsers) {
  browsers_ = &browsers;
  const std::string program = command_line.GetProgram().ToString();
  // All of the environment is set here, before Qt starts threads that may
  // read it.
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

  // Everything after this marker goes to the engine, one switch per
  // argument, so values are never split or reinterpreted.
  qt_arguments_ = {program, "--webEngineArgs", kQuietEngineLog};
  if (settings.no_sandbox) {
    qt_arguments_.push_back("--no-sandbox");
    // Without a sandbox the zygote only pre-forks renderers, and starting it
    // holds up the first window by more than a renderer of its own costs
    // (measured by the bench); renderers stay processes of their own.
    qt_arguments_.push_back("--no-zygote");
  }
  if (!settings.command_line_args_disabled) {
    for (const std::string& argument : command_line.SwitchArguments())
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
  const bool software_view = ChooseRendering();

  for (std::string& argument : qt_arguments_)
    qt_argv_.push_back(argument.data());
  qt_argv_.push_back(nullptr);
  qt_argc_ = static_cast<int>(qt_arguments_.size());

  // WM_CLASS is ("ravelune", "Ravelune"), as the desktop entry expects. An
  // app with a launcher of its own names its class with --class, as in
  // Chromium, so that the desktop groups its windows under that launcher.
  const std::string window_class =
      command_line.GetSwitchValue(kWindowClassSwitch).ToString();
  QCoreApplication::setApplicationName(
      window_class.empty() ? QStringLiteral("Ravelune")
                           : QString::fromStdString(window_class));
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
  QLoggingCategory::setFilterRules(QString::fromLatin1(kQuietQtLog));
  KeepQtSettingsOffDisk();
  MarkMoment("making the Qt application");
  application_ = std::make_unique<QApplication>(qt_argc_, qt_argv_.data());
  MarkMoment("Qt application made");
  // Closed only now: the OpenGL driver its probe loaded stays loaded for
  // Qt's own connection instead of being loaded a second time.
  start_up_display_.reset();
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
  if (software_view)
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

  // Without a storage name the profile is off the record: in memory only.
  profile_ = new QWebEngineProfile();
  profile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  KeepProfileOffDisk(profile_);
  ApplyChromiumDefaults(profile_);
  ApplyChromiumDefaults(profile_->settings());
  file_guard_ = new LocalFileGuard(profile_);
  profile_->setUrlRequestInterceptor(file_guard_);
  MarkMoment("profile made");
  return true;
}

bool QtBackend::ChooseRendering() {
  if (start_up_display_->DrawsOpenGLInSoftware()) {
    // OpenGL on the CPU costs more than it gives: compiling its shaders
    // takes most of the start-up and of every new window. Draw the page's
    // view in software instead, unless the user chose otherwise.
    return !qEnvironmentVariableIsSet("QT_QUICK_BACKEND");
  }
  // The page's view is drawn with OpenGL; a window made for it from the
  // start is not torn down and made again when the view arrives. Qt reads
  // this when it makes a window and offers no call for it.
  setenv("QT_WIDGETS_RHI", "1", 1);
  setenv("QT_WIDGETS_RHI_BACKEND", "opengl", 1);
  return false;
}

QtBackend::~QtBackend() {
  // Pages before their profile, the profile before Qt.
  delete profile_;
  close_messages_.reset();
  application_.reset();
}

void QtBackend::RunLoop() {
  application_->exec();
}

void QtBackend::QuitLoop() {
  QCoreApplication::exit(0);
}

void QtBackend::PostTask(std::function<void()> task) {
  QTimer::singleShot(0, application_.get(), std::move(task));
}

std::unique_ptr<BrowserView> QtBackend::CreateView(
    const BrowserRecordPtr& record,
    const CefWindowInfo& window_info,
    const CefBrowserSettings& settings,
    const std::string& url) {
  file_guard_->AllowFolderOf(ToEngineUrl(url));
  return std::make_unique<BrowserWindow>(record, profile_, window_info,
                                         settings);
}

bool QtBackend::TakeBlockedClose(uint32_t window) {
  for (const BrowserRecordPtr& record : browsers_->live()) {
    if (record->view && record->close.has_open_dialogs() &&
        record->view->WindowHandle() == window) {
      PostCloseEvent(record, [](CloseTracker& close) {
        close.CloseRequested(/*force=*/false);
      });
      return true;
    }
  }
  return false;
}

}  // namespace cef_runtime
