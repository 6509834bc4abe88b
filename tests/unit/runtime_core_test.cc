// The engine-free core, through the engine API as the program calls it,
// on a backend that records what the core asks of the platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cef/runtime_core/browser_registry.h"
#include "cef_app.h"
#include "cef_browser.h"
#include "cef_client.h"
#include "tests/unit/recording_backend.h"

namespace ravelune_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A client whose life-span handler records each call with the browser's
// id and answers DoClose as scripted; it keeps the browsers it was given.
class RecordingClient : public CefClient, public CefLifeSpanHandler {
 public:
  // The client is its own life-span handler, so the callbacks of the core land on the object whose
  // flags a test has set.
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }

  bool OnBeforePopup(CefRefPtr<CefBrowser> browser,
                     CefRefPtr<CefFrame> frame,
                     const CefString& target_url,
                     const CefString& target_frame_name,
                     WindowOpenDisposition target_disposition,
                     bool user_gesture,
                     const CefPopupFeatures& popup_features,
                     CefWindowInfo& window_info,
                     CefRefPtr<CefClient>& client,
                     CefBrowserSettings& settings,
                     bool* no_javascript_access) override {
    Log("OnBeforePopup", browser);
    // True refuses the pop-up; the entry just logged carries the id of the opener, since the
    // pop-up has no browser yet.
    return cancel_popups;
  }
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    Log("OnAfterCreated", browser);
    // OpenBrowser answers the last entry, so a browser has to be added here before RunPosted
    // returns.
    browsers.push_back(browser);
  }
  bool DoClose(CefRefPtr<CefBrowser> browser) override {
    Log("DoClose", browser);
    // True keeps the browser open after a close was asked for; false lets the close go on to its
    // end.
    return keep_open;
  }
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    Log("OnBeforeClose", browser);
  }

  std::vector<CefRefPtr<CefBrowser>> browsers;
  bool keep_open = false;
  bool cancel_popups = false;

 private:
  // Writes into the platform's own log, so that client callbacks and view calls stand in one
  // sequence and a test can check their order against each other.
  void Log(const std::string& call, CefRefPtr<CefBrowser> browser) {
    RecordingPlatform::Get().log.push_back(
        call + " " + std::to_string(browser->GetIdentifier()));
  }

  IMPLEMENT_REFCOUNTING(RecordingClient);
};

class RuntimeCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One platform object serves every test, so its log and scripted answers go back to their
    // defaults before the core starts on it.
    platform() = RecordingPlatform();
    ASSERT_TRUE(CefInitialize(CefMainArgs(), CefSettings(), nullptr, nullptr));
    // Drops what the start itself logged; the tests expect only their own steps.
    platform().log.clear();
  }

  // After a test that shuts down by itself this is a second CefShutdown, which therefore has to be
  // harmless.
  void TearDown() override { CefShutdown(); }

  RecordingPlatform& platform() { return RecordingPlatform::Get(); }
  RecordingBackend& backend() { return *platform().backend; }

  // Empties the log as it answers it, so each call sees only what was logged since the one before.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    taken.swap(platform().log);
    return taken;
  }

  // A browser made through the API, once its creation has run.
  CefRefPtr<CefBrowser> OpenBrowser(CefRefPtr<RecordingClient> client,
                                    const std::string& url) {
    EXPECT_TRUE(CefBrowserHost::CreateBrowser(CefWindowInfo(), client, url,
                                              CefBrowserSettings(), nullptr));
    // CreateBrowser only posts the creation. Without this run OnAfterCreated would not have been
    // called, and back() below would read an empty list or an older browser.
    backend().RunPosted();
    return client->browsers.back();
  }
};

TEST_F(RuntimeCoreTest, BrowserIsMadeOnceControlIsBackInTheLoop) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(CefWindowInfo(), client, "a.html",
                                            CefBrowserSettings(), nullptr));
  // Not even the view exists yet: a caller gets control back before any callback reaches its
  // client.
  EXPECT_THAT(TakeLog(), IsEmpty());
  backend().RunPosted();
  // The client hears of the browser before its first navigation begins.
  EXPECT_THAT(TakeLog(),
              ElementsAre("CreateView a.html", "view1.Show", "OnAfterCreated 1",
                          "view1.Navigate a.html"));
}

TEST_F(RuntimeCoreTest, WrappersAreFreshAndTheSameOnlyThroughIsSame) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> first = OpenBrowser(client, "a.html");
  CefRefPtr<CefBrowser> second = OpenBrowser(client, "b.html");
  // GetBrowser answers a new wrapper for the same browser, so comparing pointers says nothing
  // about identity; IsSame or the identifier does.
  CefRefPtr<CefBrowser> again = first->GetHost()->GetBrowser();
  EXPECT_NE(again.get(), first.get());
  EXPECT_TRUE(again->IsSame(first));
  EXPECT_FALSE(second->IsSame(first));
  EXPECT_NE(first->GetIdentifier(), second->GetIdentifier());
  EXPECT_FALSE(first->IsPopup());
  EXPECT_EQ(first->GetMainFrame()->GetURL().ToString(), "a.html");
  EXPECT_EQ(first->GetHost()->GetClient().get(),
            static_cast<CefClient*>(client.get()));
}

TEST_F(RuntimeCoreTest, CloseAsksThePageThenTheClientThenEndsTheBrowser) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> browser = OpenBrowser(client, "a.html");
  TakeLog();
  // False gives the page its say, so the log stops at the request to the page, with the hang timer
  // already running and no DoClose yet.
  browser->GetHost()->CloseBrowser(false);
  backend().RunPosted();
  EXPECT_THAT(TakeLog(),
              ElementsAre("view1.StartHangTimer", "view1.RequestPageClose"));

  // Plays the page's consent. It is posted to the close tracker of the only live browser, so
  // nothing happens until RunPosted below.
  cef_runtime::PostCloseEvent(
      backend().browsers().live().front(),
      [](cef_runtime::CloseTracker& close) { close.PageAgreed(); });
  backend().RunPosted();
  // The timer stops before the client is asked, and the view is gone by the time OnBeforeClose is
  // called.
  EXPECT_THAT(TakeLog(),
              ElementsAre("view1.StopHangTimer", "DoClose 1", "view1.Hide",
                          "view1.destroyed", "OnBeforeClose 1"));
  // The wrapper outlives its browser and must still answer, here with a null window.
  EXPECT_EQ(browser->GetHost()->GetWindowHandle(), kNullWindowHandle);
  EXPECT_THAT(backend().browsers().live(), IsEmpty());
}

TEST_F(RuntimeCoreTest, ClientThatKeepsTheBrowserIsAskedAgainLater) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> browser = OpenBrowser(client, "a.html");
  // DoClose now answers true, so the forced close below leaves the browser alive.
  client->keep_open = true;
  browser->GetHost()->CloseBrowser(true);
  backend().RunPosted();
  TakeLog();

  client->keep_open = false;
  browser->GetHost()->CloseBrowser(true);
  backend().RunPosted();
  // A refusal is not remembered: DoClose is called anew. Being forced, the close has neither a
  // hang timer nor a request to the page.
  EXPECT_THAT(TakeLog(), ElementsAre("DoClose 1", "view1.Hide",
                                     "view1.destroyed", "OnBeforeClose 1"));
}

TEST_F(RuntimeCoreTest, CancelledPopupMakesNoWindow) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> opener = OpenBrowser(client, "a.html");
  TakeLog();
  client->cancel_popups = true;
  cef_runtime::BrowserRegistry& browsers = backend().browsers();
  int views_made = 0;
  const auto make_view = [&views_made](const cef_runtime::BrowserRecordPtr&,
                                       const CefWindowInfo&,
                                       const CefBrowserSettings&) {
    ++views_made;
    // A null view is enough, because the client's refusal has to come before the view is made; the
    // counter shows whether it did.
    return std::unique_ptr<cef_runtime::BrowserView>();
  };
  browsers.OpenPopup(browsers.live().front(), cef_runtime::PopupRequest(),
                     make_view);
  EXPECT_EQ(views_made, 0);
  EXPECT_THAT(TakeLog(), ElementsAre("OnBeforePopup 1"));
  // The opener is the one browser left, so the refused pop-up has no record among the live ones.
  EXPECT_EQ(browsers.live().size(), 1u);
}

TEST_F(RuntimeCoreTest, QuitBeforeTheLoopRunsEndsTheNextRunAtOnce) {
  CefQuitMessageLoop();
  CefRunMessageLoop();
  // The early quit is kept for this run, which returns without entering the platform's loop.
  EXPECT_THAT(TakeLog(), IsEmpty());
  // That quit is used up by one run, so the second one does enter the loop.
  CefRunMessageLoop();
  EXPECT_THAT(TakeLog(), ElementsAre("RunLoop", "RunLoop returned"));
}

TEST_F(RuntimeCoreTest, ShutdownEndsOpenBrowsersWithoutCallbacks) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> browser = OpenBrowser(client, "a.html");
  TakeLog();
  CefShutdown();
  // Neither DoClose nor OnBeforeClose appears, and the view goes before the backend.
  EXPECT_THAT(TakeLog(), ElementsAre("view1.destroyed", "backend destroyed"));
  // The core let go of the client; closing a browser kept past shutdown
  // does nothing.
  EXPECT_TRUE(client->HasOneRef());
  browser->GetHost()->CloseBrowser(true);
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_EQ(CefCommandLine::GetGlobalCommandLine(), nullptr);
}

TEST(RuntimeCoreStartTest, SecondInitializeFailsAndFailedStartLeavesNothing) {
  RecordingPlatform::Get() = RecordingPlatform();
  RecordingPlatform::Get().backend_can_start = false;
  EXPECT_FALSE(CefInitialize(CefMainArgs(), CefSettings(), nullptr, nullptr));
  // The command line must not outlive a failed start, or the next CefInitialize would not begin
  // afresh.
  EXPECT_EQ(CefCommandLine::GetGlobalCommandLine(), nullptr);

  RecordingPlatform::Get().backend_can_start = true;
  // Set before CefInitialize, which reads the arguments. The switch is written as URL and looked
  // up as url below, so its name is matched without regard to case.
  RecordingPlatform::Get().argv = {"ravelune", "--URL=a"};
  ASSERT_TRUE(CefInitialize(CefMainArgs(), CefSettings(), nullptr, nullptr));
  EXPECT_FALSE(CefInitialize(CefMainArgs(), CefSettings(), nullptr, nullptr));
  // The refused second call leaves the running core as it was: its command line still answers.
  EXPECT_EQ(
      CefCommandLine::GetGlobalCommandLine()->GetSwitchValue("url").ToString(),
      "a");
  CefShutdown();
}

TEST(RuntimeCoreStartTest, OnlyAProcessWithATypeRunsAsASubProcess) {
  RecordingPlatform::Get() = RecordingPlatform();
  RecordingPlatform::Get().subprocess_exit_code = 3;
  // Without a type the process is the browser process, and -1 tells the program to go on and
  // start.
  EXPECT_EQ(CefExecuteProcess(CefMainArgs(), nullptr, nullptr), -1);
  RecordingPlatform::Get().argv = {"ravelune", "--Type=renderer", "--help"};
  // The type is found in spite of its capital T, and the platform's exit code 3 is handed on
  // unchanged.
  EXPECT_EQ(CefExecuteProcess(CefMainArgs(), nullptr, nullptr), 3);
  // The first entry is from the call without arguments. The second call adds only RunSubprocess:
  // with a type given, --help is not put to the platform.
  EXPECT_THAT(RecordingPlatform::Get().log,
              ElementsAre("AnswerWithoutStarting", "RunSubprocess"));
}

// A browser process that the platform answers by itself (--help) ends with
// that answer before any backend exists.
TEST(RuntimeCoreStartTest, PlatformAnswerEndsTheBrowserProcess) {
  RecordingPlatform::Get() = RecordingPlatform();
  RecordingPlatform::Get().argv = {"ravelune", "--url=a", "--help"};
  // Zero is a real answer here, not the lack of one, and has to end the process just as another
  // exit code would.
  RecordingPlatform::Get().answer_without_starting = 0;
  EXPECT_EQ(CefExecuteProcess(CefMainArgs(), nullptr, nullptr), 0);
  EXPECT_THAT(RecordingPlatform::Get().log,
              ElementsAre("AnswerWithoutStarting --url=a --help"));
}

}  // namespace
}  // namespace ravelune_test
