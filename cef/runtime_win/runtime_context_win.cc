/*
 * Takes browsers from creation to close on one Win32 message queue, calling the client's handlers
 * on the way. A queued task makes the record and window, tells the client, then queues the start
 * fragment's report. WM_CLOSE asks the client through DoClose; the window's destruction marks the
 * record closed and queues FinishClose, which sends OnBeforeClose and lets the client go. The
 * static window procedures reach the context through one global pointer, so only one context can
 * exist at a time.
 */
#include "runtime_context_win.h"

#include <algorithm>
#include <utility>

#include "browser_wrappers_win.h"
#include "error_names.h"
#include "start_fragment.h"

namespace cef_runtime_win {

namespace {

constexpr wchar_t kBrowserClass[] = L"RaveluneWineCheckBrowser";
constexpr wchar_t kTaskClass[] = L"RaveluneWineCheckTasks";
// Posted to the task window once per queued task.
constexpr UINT kRunNextTask = WM_APP + 1;

// Set by the constructor, before any window exists, and cleared at the end of the destructor,
// because the windows destroyed there still call their procedures.
RuntimeContext* g_context = nullptr;

CefRefPtr<CefLifeSpanHandler> LifeSpanHandlerOf(
    const CefRefPtr<CefClient>& client) {
  return client ? client->GetLifeSpanHandler() : nullptr;
}

}  // namespace

std::unique_ptr<RuntimeContext> RuntimeContext::Create(
    const CefMainArgs& args,
    const CefSettings& settings,
    CefRefPtr<CefApp> app) {
  if (settings.multi_threaded_message_loop || g_context)
    return nullptr;
  CefRefPtr<CommandLineWin> command_line =
      new CommandLineWin(GetCommandLineW());
  // The application gets the same object the context keeps, so switches it appends here show up in
  // later lookups.
  if (app)
    app->OnBeforeCommandLineProcessing(CefString(), command_line);
  std::unique_ptr<RuntimeContext> context(
      new RuntimeContext(args.instance, app, command_line));
  // Returning null destroys the half-made context, which also clears g_context, so a later Create
  // can try again.
  if (!context->RegisterClasses())
    return nullptr;
  return context;
}

RuntimeContext::RuntimeContext(HINSTANCE instance,
                               CefRefPtr<CefApp> app,
                               CefRefPtr<CommandLineWin> command_line)
    : instance_(instance),
      app_(std::move(app)),
      command_line_(std::move(command_line)) {
  g_context = this;
}

RuntimeContext::~RuntimeContext() {
  // Browsers still open at shutdown go without callbacks; their clients
  // are released so nothing outlives the runtime.
  for (const BrowserRecordPtr& record : live_browsers_) {
    // Set before DestroyWindow, which sends WM_NCDESTROY before it returns: WindowDestroyed then
    // sees a closed record and queues no FinishClose.
    record->closed = true;
    if (record->window)
      DestroyWindow(record->window);
    record->client = nullptr;
  }
  live_browsers_.clear();
  // These closures capture this context, so they are dropped, not run.
  tasks_.clear();
  if (task_window_)
    DestroyWindow(task_window_);
  if (browser_class_)
    UnregisterClassW(MAKEINTATOM(browser_class_), instance_);
  if (task_class_)
    UnregisterClassW(MAKEINTATOM(task_class_), instance_);
  app_ = nullptr;
  g_context = nullptr;
}

bool RuntimeContext::RegisterClasses() {
  WNDCLASSEXW browser_class = {};
  browser_class.cbSize = sizeof(browser_class);
  browser_class.style = CS_HREDRAW | CS_VREDRAW;
  browser_class.lpfnWndProc = BrowserWindowProc;
  browser_class.hInstance = instance_;
  browser_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  browser_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  browser_class.lpszClassName = kBrowserClass;
  browser_class_ = RegisterClassExW(&browser_class);

  WNDCLASSEXW task_class = {};
  task_class.cbSize = sizeof(task_class);
  task_class.lpfnWndProc = TaskWindowProc;
  task_class.hInstance = instance_;
  task_class.lpszClassName = kTaskClass;
  task_class_ = RegisterClassExW(&task_class);

  if (browser_class_ && task_class_) {
    task_window_ =
        CreateWindowExW(0, MAKEINTATOM(task_class_), nullptr, 0, 0, 0, 0, 0,
                        HWND_MESSAGE, nullptr, instance_, nullptr);
  }
  return task_window_ != nullptr;
}

void RuntimeContext::Run() {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void RuntimeContext::Quit() {
  // WM_QUIT is delivered after messages already posted, so tasks queued before this call still
  // run.
  PostQuitMessage(0);
}

void RuntimeContext::PostTask(std::function<void()> task) {
  tasks_.push_back(std::move(task));
  PostMessageW(task_window_, kRunNextTask, 0, 0);
}

void RuntimeContext::RunNextTask() {
  if (tasks_.empty())
    return;
  std::function<void()> task = std::move(tasks_.front());
  tasks_.pop_front();
  task();
}

void RuntimeContext::CreateBrowserLater(const CefWindowInfo& window_info,
                                        CefRefPtr<CefClient> client,
                                        const std::string& url) {
  // Everything is captured by value, since the caller's arguments may be gone when the task runs.
  PostTask([this, window_info, client, url] {
    CreateBrowser(window_info, client, url);
  });
}

void RuntimeContext::CreateBrowser(const CefWindowInfo& window_info,
                                   CefRefPtr<CefClient> client,
                                   const std::string& url) {
  auto record = std::make_shared<BrowserRecord>();
  // The number is taken before the window is made, so a failed creation uses one up.
  record->id = next_browser_id_++;
  record->url = url;
  record->client = std::move(client);
  // Listed before the window is made because FindRecord searches this list for messages sent
  // during creation.
  live_browsers_.push_back(record);

  // The window procedure learns its record from the creation parameter, so
  // messages sent during creation already find it.
  const std::wstring caption = window_info.window_name.ToWString();
  const HWND window = CreateWindowExW(
      window_info.ex_style, MAKEINTATOM(browser_class_), caption.c_str(),
      window_info.style, window_info.x, window_info.y, window_info.width,
      window_info.height, window_info.parent_window, window_info.menu,
      instance_, record.get());
  if (!window) {
    live_browsers_.erase(
        std::remove(live_browsers_.begin(), live_browsers_.end(), record),
        live_browsers_.end());
    // The client hears nothing of the failure. If a destroyed half-made window has queued a
    // FinishClose, that task finds no client and calls no handler.
    record->client = nullptr;
    return;
  }

  if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(record->client))
    handler->OnAfterCreated(WrapBrowser(record));
  // The page reports later, as a loading page would.
  PostTask([this, record] { ReportStartFragment(record); });
}

void RuntimeContext::ReportStartFragment(const BrowserRecordPtr& record) {
  // The browser may have closed between the posting of this task and its run.
  if (record->closed || !record->client)
    return;
  const StartFragment fragment = ReadStartFragment(record->url);
  switch (fragment.kind) {
    case StartFragment::Kind::kNothing:
      break;
    case StartFragment::Kind::kTitle:
      if (CefRefPtr<CefDisplayHandler> handler =
              record->client->GetDisplayHandler()) {
        handler->OnTitleChange(WrapBrowser(record), fragment.title);
      }
      break;
    case StartFragment::Kind::kLoadError:
      if (CefRefPtr<CefLoadHandler> handler =
              record->client->GetLoadHandler()) {
        handler->OnLoadError(WrapBrowser(record), WrapMainFrame(record),
                             static_cast<cef_errorcode_t>(fragment.error_code),
                             ErrorShortName(fragment.error_code), record->url);
      }
      break;
  }
}

void RuntimeContext::CloseRequested(const BrowserRecordPtr& record) {
  if (record->closed)
    return;
  CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(record->client);
  // A client answering true closes the window itself, later.
  if (handler && handler->DoClose(WrapBrowser(record)))
    return;
  // Tested again because DoClose may itself have destroyed the window and still answered false.
  if (record->window)
    DestroyWindow(record->window);
}

void RuntimeContext::WindowDestroyed(const BrowserRecordPtr& record) {
  // Cleared first, so FindRecord no longer matches a handle that Windows may reuse.
  record->window = nullptr;
  if (record->closed)
    return;
  record->closed = true;
  // The browser goes once the window's destruction has finished.
  PostTask([this, record] { FinishClose(record); });
}

void RuntimeContext::FinishClose(const BrowserRecordPtr& record) {
  // The task's own copy keeps the record alive after it leaves the list.
  live_browsers_.erase(
      std::remove(live_browsers_.begin(), live_browsers_.end(), record),
      live_browsers_.end());
  if (CefRefPtr<CefLifeSpanHandler> handler = LifeSpanHandlerOf(record->client))
    handler->OnBeforeClose(WrapBrowser(record));
  // Wrappers the application kept still share the record; a client holding one would otherwise
  // keep itself alive through it.
  record->client = nullptr;
}

BrowserRecordPtr RuntimeContext::FindRecord(HWND window) const {
  for (const BrowserRecordPtr& record : live_browsers_) {
    if (record->window == window)
      return record;
  }
  return nullptr;
}

LRESULT CALLBACK RuntimeContext::BrowserWindowProc(HWND window,
                                                   UINT message,
                                                   WPARAM w_param,
                                                   LPARAM l_param) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(l_param);
    // Until this is stored, FindRecord has no match, so messages sent before WM_NCCREATE get
    // default handling.
    static_cast<BrowserRecord*>(create->lpCreateParams)->window = window;
  }
  // A shared copy, so the record stays valid even if handling the message takes it off the list.
  const BrowserRecordPtr record =
      g_context ? g_context->FindRecord(window) : nullptr;
  if (record && message == WM_CLOSE) {
    g_context->CloseRequested(record);
    return 0;
  }
  // This is a window's last message, and it still goes on to DefWindowProcW for the system's own
  // cleanup.
  if (record && message == WM_NCDESTROY)
    g_context->WindowDestroyed(record);
  return DefWindowProcW(window, message, w_param, l_param);
}

LRESULT CALLBACK RuntimeContext::TaskWindowProc(HWND window,
                                                UINT message,
                                                WPARAM w_param,
                                                LPARAM l_param) {
  // Without a context the message falls through to default handling.
  if (message == kRunNextTask && g_context) {
    g_context->RunNextTask();
    return 0;
  }
  return DefWindowProcW(window, message, w_param, l_param);
}

}  // namespace cef_runtime_win
