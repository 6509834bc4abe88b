#ifndef TESTS_UNIT_RECORDING_RUNTIME_H_
#define TESTS_UNIT_RECORDING_RUNTIME_H_

// A stand-in for the engine runtime, linked into the unit tests instead of
// the Qt WebEngine one. Every free function and static of the engine API is
// defined here: it records the call with its arguments and answers what the
// test scripted. The fakes below let a test play the engine's part: browsers
// that hand out a fresh wrapper object per callback (identity only through
// IsSame), hosts, frames that record LoadString, and a command line.
//
// Everything is single-threaded and global, like the UI thread it mimics;
// RecordingRuntime::Get().Reset() between tests.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cef_app.h"
#include "cef_browser.h"
#include "cef_client.h"
#include "cef_command_line.h"
#include "cef_frame.h"
#include "cef_request_context.h"

namespace ravelune_test {

// Reference counting that a test can read, plus a count of live objects per
// fake class, so that a leaked or over-released reference shows up.
template <class Derived>
class FakeRefCounted : public virtual CefBase {
 public:
  void AddRef() const override { ++refs_; }
  bool Release() const override {
    if (--refs_ == 0) {
      delete this;
      return true;
    }
    return false;
  }
  bool HasOneRef() const override { return refs_ == 1; }

  int ref_count() const { return refs_; }
  static int live() { return live_; }

 protected:
  FakeRefCounted() { ++live_; }
  ~FakeRefCounted() override { --live_; }

 private:
  mutable int refs_ = 0;
  static inline int live_ = 0;
};

// One frame as the engine knows it; FakeFrame objects are views of it.
struct FrameState {
  struct LoadStringCall {
    CefString string_val;
    CefString url;
  };

  int64_t id = 0;
  bool is_main = false;
  CefString url;
  std::vector<LoadStringCall> load_string_calls;
};

// One browser as the engine knows it. FakeBrowser and FakeBrowserHost
// objects are views of it; any number may exist at once.
struct BrowserState {
  int id = 0;
  bool is_popup = false;
  CefWindowHandle window = kNullWindowHandle;
  std::shared_ptr<FrameState> main_frame;
  std::vector<std::shared_ptr<FrameState>> sub_frames;
  std::vector<bool> close_requests;  // force_close of each CloseBrowser.
  // Runs while a host view is being destroyed, i.e. when the program drops
  // its last reference to it.
  std::function<void()> on_host_destroyed;
};

class FakeFrame : public CefFrame, public FakeRefCounted<FakeFrame> {
 public:
  explicit FakeFrame(std::shared_ptr<FrameState> state);

  bool IsMain() override;
  int64_t GetIdentifier() override;
  CefString GetURL() override;
  void LoadString(const CefString& string_val, const CefString& url) override;

  const std::shared_ptr<FrameState>& state() const { return state_; }

 private:
  std::shared_ptr<FrameState> state_;
};

class FakeBrowser : public CefBrowser, public FakeRefCounted<FakeBrowser> {
 public:
  explicit FakeBrowser(std::shared_ptr<BrowserState> state);

  CefRefPtr<CefBrowserHost> GetHost() override;
  int GetIdentifier() override;
  bool IsSame(CefRefPtr<CefBrowser> that) override;
  bool IsPopup() override;
  CefRefPtr<CefFrame> GetMainFrame() override;

  // Tells wrapper objects apart, in order of creation.
  int serial() const { return serial_; }
  const std::shared_ptr<BrowserState>& state() const { return state_; }

 private:
  std::shared_ptr<BrowserState> state_;
  int serial_;
};

class FakeBrowserHost : public CefBrowserHost,
                        public FakeRefCounted<FakeBrowserHost> {
 public:
  explicit FakeBrowserHost(std::shared_ptr<BrowserState> state);
  ~FakeBrowserHost() override;

  CefRefPtr<CefBrowser> GetBrowser() override;
  void CloseBrowser(bool force_close) override;
  CefWindowHandle GetWindowHandle() override;
  // The fake keeps no client: holding one here would tie browsers and
  // handler in a cycle.
  CefRefPtr<CefClient> GetClient() override;

 private:
  std::shared_ptr<BrowserState> state_;
};

class FakeCommandLine : public CefCommandLine,
                        public FakeRefCounted<FakeCommandLine> {
 public:
  using Switches = std::map<std::u16string, std::u16string>;

  explicit FakeCommandLine(Switches switches);

  CefString GetProgram() override;
  bool HasSwitch(const CefString& name) override;
  CefString GetSwitchValue(const CefString& name) override;
  void AppendSwitch(const CefString& name) override;
  void AppendSwitchWithValue(const CefString& name,
                             const CefString& value) override;

  const Switches& switches() const { return switches_; }
  // Every change asked of this object, in order.
  const std::vector<std::string>& changes() const { return changes_; }

 private:
  Switches switches_;
  std::vector<std::string> changes_;
};

class FakeRequestContext : public CefRequestContext,
                           public FakeRefCounted<FakeRequestContext> {
 public:
  bool IsGlobal() override { return true; }
};

struct ExecuteProcessCall {
  CefMainArgs args;
  CefApp* application;  // Kept alive by RecordingRuntime::apps.
  void* windows_sandbox_info;
};

struct InitializeCall {
  CefMainArgs args;
  CefSettings settings;
  CefApp* application;  // Kept alive by RecordingRuntime::apps.
  void* windows_sandbox_info;
};

struct CreateBrowserCall {
  CefWindowInfo window_info;
  CefRefPtr<CefClient> client;
  CefString url;
  CefBrowserSettings settings;
  CefRefPtr<CefRequestContext> request_context;
};

// One IsSame question: which wrapper was asked, about which browser.
struct IsSameCall {
  int asked_serial;
  int asked_browser_id;
  int other_browser_id;  // 0 for an object that is not a FakeBrowser.
};

class RecordingRuntime {
 public:
  static RecordingRuntime& Get();

  // Forgets every record and script and drops every reference held.
  void Reset();

  // Logs |event| in order with everything else.
  void Record(std::string event);
  // The log restricted to the engine API's free functions and statics.
  std::vector<std::string> ApiCalls() const;
  int CountOf(const std::string& event) const;

  // A new browser with a main frame, with a fresh identifier.
  std::shared_ptr<BrowserState> NewBrowser(
      CefWindowHandle window = kNullWindowHandle);
  // Adds a sub-frame to |browser| and answers it.
  std::shared_ptr<FrameState> AddSubFrame(
      const std::shared_ptr<BrowserState>& browser);
  int NextSerial() { return ++last_serial_; }

  // --- Scripted answers ---
  int execute_process_result = -1;
  bool initialize_result = true;
  bool create_browser_result = true;
  // Whether GetGlobalCommandLine answers an object at all.
  bool has_global_command_line = true;
  FakeCommandLine::Switches global_switches;
  XDisplay* xdisplay = nullptr;
  // Played by CefRunMessageLoop, standing in for the UI-thread work of a
  // run; the loop then returns.
  std::function<void()> message_loop_body;

  // --- Records ---
  std::vector<std::string> events;
  std::vector<ExecuteProcessCall> execute_process_calls;
  std::vector<InitializeCall> initialize_calls;
  std::vector<CreateBrowserCall> create_browser_calls;
  std::vector<IsSameCall> is_same_calls;
  // Each distinct application object handed in, with one reference held as
  // an engine would; HasOneRef() then tells whether the program let go.
  std::vector<CefRefPtr<CefApp>> apps;
  bool in_message_loop = false;
  int quits_in_message_loop = 0;

 private:
  RecordingRuntime() = default;

  int last_serial_ = 0;
  int last_browser_id_ = 0;
  int64_t last_frame_id_ = 0;
};

// Engine-side deliveries: each hands the client a fresh browser wrapper (and
// frame wrapper) that the engine drops as soon as the callback returns, as
// the real runtime does.
void DeliverAfterCreated(CefClient* client,
                         const std::shared_ptr<BrowserState>& browser);
void DeliverBeforeClose(CefClient* client,
                        const std::shared_ptr<BrowserState>& browser);
void DeliverTitleChange(CefClient* client,
                        const std::shared_ptr<BrowserState>& browser,
                        const CefString& title);
void DeliverLoadError(CefClient* client,
                      const std::shared_ptr<BrowserState>& browser,
                      const std::shared_ptr<FrameState>& frame,
                      cef_errorcode_t error_code,
                      const CefString& error_text,
                      const CefString& failed_url);

// Shorthands for a new wrapper of a known browser or frame.
CefRefPtr<FakeBrowser> WrapBrowser(const std::shared_ptr<BrowserState>& state);
CefRefPtr<FakeFrame> WrapFrame(const std::shared_ptr<FrameState>& state);

}  // namespace ravelune_test

#endif  // TESTS_UNIT_RECORDING_RUNTIME_H_
