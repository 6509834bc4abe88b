/*
 * Replaces the engine's API in unit tests with functions that log each call, keep its arguments
 * and return scripted results. Browser and frame state lives in shared structs, while the fake
 * objects are short-lived wrappers around it, so what a wrapper records there outlives the
 * wrapper. Nothing happens in response to a request by itself: a test makes a state with
 * NewBrowser and then uses the Deliver functions to call the client's handlers. All of it meets in
 * one global runtime, which Reset returns to its defaults between tests.
 */
#include "tests/unit/recording_runtime.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace ravelune_test {

namespace {

bool IsApiCall(const std::string& event) {
  // Searching backwards from position 0 can only match at the start, which makes this a prefix
  // test: "CefInitialize" passes, "host.CloseBrowser" does not.
  return event.rfind("Cef", 0) == 0 || event.rfind("cef_", 0) == 0;
}

// Keeps one reference to each distinct application object, so a test can
// tell afterwards whether the program still holds any.
void RememberApp(CefRefPtr<CefApp> application) {
  auto& apps = RecordingRuntime::Get().apps;
  if (!application)
    return;
  // Compared by address. An application passed to both CefExecuteProcess and CefInitialize is held
  // once, so its count can fall back to one when the program lets go.
  for (const auto& app : apps) {
    if (app.get() == application.get())
      return;
  }
  apps.push_back(application);
}

}  // namespace

// --- Fakes ---

FakeFrame::FakeFrame(std::shared_ptr<FrameState> state)
    : state_(std::move(state)) {}

bool FakeFrame::IsMain() {
  return state_->is_main;
}

int64_t FakeFrame::GetIdentifier() {
  return state_->id;
}

CefString FakeFrame::GetURL() {
  return state_->url;
}

void FakeFrame::LoadString(const CefString& string_val, const CefString& url) {
  RecordingRuntime::Get().Record("frame.LoadString");
  state_->load_string_calls.push_back({string_val, url});
}

// The serial belongs to the wrapper, not the browser: two wrappers of one state share an id but
// differ in serial.
FakeBrowser::FakeBrowser(std::shared_ptr<BrowserState> state)
    : state_(std::move(state)), serial_(RecordingRuntime::Get().NextSerial()) {}

CefRefPtr<CefBrowserHost> FakeBrowser::GetHost() {
  RecordingRuntime::Get().Record("browser.GetHost");
  // A new host per call, so each one logs its own "host.destroyed" when its last reference goes.
  return new FakeBrowserHost(state_);
}

int FakeBrowser::GetIdentifier() {
  return state_->id;
}

bool FakeBrowser::IsSame(CefRefPtr<CefBrowser> that) {
  // Null and foreign objects both give 0, which NewBrowser does not hand out. Wrapper 4 of browser
  // 2 asked about browser 3 records {4, 2, 3} and answers false.
  auto* other = dynamic_cast<FakeBrowser*>(that.get());
  const int other_id = other ? other->state_->id : 0;
  RecordingRuntime::Get().Record("browser.IsSame");
  RecordingRuntime::Get().is_same_calls.push_back(
      {serial_, state_->id, other_id});
  return other_id == state_->id;
}

bool FakeBrowser::IsPopup() {
  return state_->is_popup;
}

CefRefPtr<CefFrame> FakeBrowser::GetMainFrame() {
  return new FakeFrame(state_->main_frame);
}

FakeBrowserHost::FakeBrowserHost(std::shared_ptr<BrowserState> state)
    : state_(std::move(state)) {}

FakeBrowserHost::~FakeBrowserHost() {
  // Logged before the callback, so whatever the callback records comes after it. The state is
  // still held here, since members outlive the destructor's body.
  RecordingRuntime::Get().Record("host.destroyed");
  if (state_->on_host_destroyed)
    state_->on_host_destroyed();
}

CefRefPtr<CefBrowser> FakeBrowserHost::GetBrowser() {
  return new FakeBrowser(state_);
}

void FakeBrowserHost::CloseBrowser(bool force_close) {
  RecordingRuntime::Get().Record("host.CloseBrowser");
  // Only noted: the browser does not close until the test calls DeliverBeforeClose.
  state_->close_requests.push_back(force_close);
}

CefWindowHandle FakeBrowserHost::GetWindowHandle() {
  RecordingRuntime::Get().Record("host.GetWindowHandle");
  return state_->window;
}

CefRefPtr<CefClient> FakeBrowserHost::GetClient() {
  return nullptr;
}

FakeCommandLine::FakeCommandLine(Switches switches)
    : switches_(std::move(switches)) {}

CefString FakeCommandLine::GetProgram() {
  return "ravelune";
}

bool FakeCommandLine::HasSwitch(const CefString& name) {
  return switches_.count(name.ToString16()) != 0;
}

CefString FakeCommandLine::GetSwitchValue(const CefString& name) {
  const auto it = switches_.find(name.ToString16());
  // A missing switch and one without a value both answer an empty string; HasSwitch tells them
  // apart.
  return it == switches_.end() ? CefString() : CefString(it->second);
}

void FakeCommandLine::AppendSwitch(const CefString& name) {
  changes_.push_back("AppendSwitch " + name.ToString());
  // Indexing adds the switch with an empty value if it is absent and keeps the value of one
  // already there.
  switches_[name.ToString16()];
}

void FakeCommandLine::AppendSwitchWithValue(const CefString& name,
                                            const CefString& value) {
  changes_.push_back("AppendSwitchWithValue " + name.ToString() + "=" +
                     value.ToString());
  // Unlike AppendSwitch, this replaces an earlier value. The list of changes still shows both
  // requests.
  switches_[name.ToString16()] = value.ToString16();
}

CefRefPtr<FakeBrowser> WrapBrowser(const std::shared_ptr<BrowserState>& state) {
  return new FakeBrowser(state);
}

CefRefPtr<FakeFrame> WrapFrame(const std::shared_ptr<FrameState>& state) {
  return new FakeFrame(state);
}

// --- The runtime's own state ---

RecordingRuntime& RecordingRuntime::Get() {
  // Not freed, so wrappers released during process exit can still record.
  static RecordingRuntime* runtime = new RecordingRuntime();
  return *runtime;
}

void RecordingRuntime::Reset() {
  // Dropping references may run the program's destructors, which may in
  // turn record; clear the containers only after they are released.
  std::vector<CreateBrowserCall> created;
  // Swapped out first, so a destructor that reaches the runtime finds an empty list rather than
  // one being cleared.
  created.swap(create_browser_calls);
  created.clear();
  std::vector<CefRefPtr<CefApp>> held_apps;
  held_apps.swap(apps);
  held_apps.clear();
  // May also release objects captured by the body, so it too comes before the log is cleared.
  message_loop_body = nullptr;

  // These repeat the initial values in the class; change both together, or the first test will
  // start from different answers than later ones.
  execute_process_result = -1;
  initialize_result = true;
  create_browser_result = true;
  has_global_command_line = true;
  global_switches.clear();
  xdisplay = nullptr;
  // Also drops what destructors recorded during the releases above.
  events.clear();
  execute_process_calls.clear();
  initialize_calls.clear();
  is_same_calls.clear();
  in_message_loop = false;
  // The serial, browser and frame counters carry on, so a wrapper left over from an earlier test
  // cannot share an id with a new browser.
  quits_in_message_loop = 0;
}

void RecordingRuntime::Record(std::string event) {
  events.push_back(std::move(event));
}

std::vector<std::string> RecordingRuntime::ApiCalls() const {
  std::vector<std::string> calls;
  std::copy_if(events.begin(), events.end(), std::back_inserter(calls),
               IsApiCall);
  return calls;
}

int RecordingRuntime::CountOf(const std::string& event) const {
  // Matches whole entries, not prefixes.
  return static_cast<int>(std::count(events.begin(), events.end(), event));
}

std::shared_ptr<BrowserState> RecordingRuntime::NewBrowser(
    CefWindowHandle window) {
  auto browser = std::make_shared<BrowserState>();
  // Incremented before use, so ids start at 1 and 0 stays free to mean "no fake browser" in
  // IsSame.
  browser->id = ++last_browser_id_;
  browser->window = window;
  browser->main_frame = std::make_shared<FrameState>();
  browser->main_frame->id = ++last_frame_id_;
  browser->main_frame->is_main = true;
  return browser;
}

std::shared_ptr<FrameState> RecordingRuntime::AddSubFrame(
    const std::shared_ptr<BrowserState>& browser) {
  auto frame = std::make_shared<FrameState>();
  // Main frames and sub-frames draw on one counter: if a browser's main frame is 1, a sub-frame
  // added next is 2, and the next browser's main frame is 3.
  frame->id = ++last_frame_id_;
  browser->sub_frames.push_back(frame);
  return frame;
}

// --- Deliveries ---

void DeliverAfterCreated(CefClient* client,
                         const std::shared_ptr<BrowserState>& browser) {
  // The local reference keeps the handler alive through the callback, even if the client lets go
  // of it meanwhile. A client without this handler simply misses the event.
  CefRefPtr<CefLifeSpanHandler> handler = client->GetLifeSpanHandler();
  if (handler)
    handler->OnAfterCreated(WrapBrowser(browser));
}

void DeliverBeforeClose(CefClient* client,
                        const std::shared_ptr<BrowserState>& browser) {
  CefRefPtr<CefLifeSpanHandler> handler = client->GetLifeSpanHandler();
  if (handler)
    handler->OnBeforeClose(WrapBrowser(browser));
}

void DeliverTitleChange(CefClient* client,
                        const std::shared_ptr<BrowserState>& browser,
                        const CefString& title) {
  CefRefPtr<CefDisplayHandler> handler = client->GetDisplayHandler();
  if (handler)
    handler->OnTitleChange(WrapBrowser(browser), title);
}

void DeliverLoadError(CefClient* client,
                      const std::shared_ptr<BrowserState>& browser,
                      const std::shared_ptr<FrameState>& frame,
                      cef_errorcode_t error_code,
                      const CefString& error_text,
                      const CefString& failed_url) {
  CefRefPtr<CefLoadHandler> handler = client->GetLoadHandler();
  if (handler) {
    // Both wrappers are temporaries, released once the callback returns unless the program kept a
    // reference.
    handler->OnLoadError(WrapBrowser(browser), WrapFrame(frame), error_code,
                         error_text, failed_url);
  }
}

}  // namespace ravelune_test

// --- The engine API, as the program links it ---

using ravelune_test::FakeCommandLine;
using ravelune_test::RecordingRuntime;

void CefEnableHighDPISupport() {
  RecordingRuntime::Get().Record("CefEnableHighDPISupport");
}

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  auto& runtime = RecordingRuntime::Get();
  runtime.Record("CefExecuteProcess");
  runtime.execute_process_calls.push_back(
      {args, application.get(), windows_sandbox_info});
  // The call record holds a bare pointer; this reference keeps it valid until Reset.
  ravelune_test::RememberApp(application);
  return runtime.execute_process_result;
}

bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  auto& runtime = RecordingRuntime::Get();
  runtime.Record("CefInitialize");
  runtime.initialize_calls.push_back(
      {args, settings, application.get(), windows_sandbox_info});
  ravelune_test::RememberApp(application);
  return runtime.initialize_result;
}

void CefRunMessageLoop() {
  auto& runtime = RecordingRuntime::Get();
  runtime.Record("CefRunMessageLoop");
  runtime.in_message_loop = true;
  // Copied: the body may reset the runtime.
  const std::function<void()> body = runtime.message_loop_body;
  if (body)
    body();
  runtime.in_message_loop = false;
}

void CefQuitMessageLoop() {
  auto& runtime = RecordingRuntime::Get();
  runtime.Record("CefQuitMessageLoop");
  // A quit outside the loop is logged but not counted. If the body resets the runtime, later quits
  // in that run are not counted either.
  if (runtime.in_message_loop)
    ++runtime.quits_in_message_loop;
}

void CefShutdown() {
  RecordingRuntime::Get().Record("CefShutdown");
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  auto& runtime = RecordingRuntime::Get();
  runtime.Record("CefCommandLine::GetGlobalCommandLine");
  if (!runtime.has_global_command_line)
    return nullptr;
  // Each call copies the scripted switches, so what the program appends to one object does not
  // reach the next.
  return new FakeCommandLine(runtime.global_switches);
}

bool CefBrowserHost::CreateBrowser(
    const CefWindowInfo& window_info,
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefRequestContext> request_context) {
  auto& runtime = RecordingRuntime::Get();
  runtime.Record("CefBrowserHost::CreateBrowser");
  // Recorded even when the scripted answer is failure. The client reference is held until Reset,
  // and no OnAfterCreated follows unless the test delivers it.
  runtime.create_browser_calls.push_back(
      {window_info, client, url, settings, request_context});
  return runtime.create_browser_result;
}

XDisplay* cef_get_xdisplay() {
  auto& runtime = RecordingRuntime::Get();
  runtime.Record("cef_get_xdisplay");
  return runtime.xdisplay;
}
