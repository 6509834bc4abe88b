// The engine-free core, through the engine API as the program calls it,
// on a backend that records what the core asks of the platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "tests/unit/core_fixture.h"
#include "tests/unit/recording_client.h"
#include "tests/unit/sub_frame.h"

namespace ravelune_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The core with no app, started as the program starts it; the log begins
// after the start.
class CoreTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Start(nullptr);
    TakeLog();
  }

  // A browser made through the API, once its creation has run.
  static CefRefPtr<CefBrowser> OpenBrowser(CefRefPtr<RecordingClient> client,
                                           const std::string& url) {
    CreateBrowser(client, url);
    return client->browsers.back();
  }
};

TEST_F(CoreTest, BrowserIsMadeOnceControlIsBackInTheLoop) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(CefWindowInfo(), client, "a.html",
                                            CefBrowserSettings(), nullptr));
  EXPECT_THAT(TakeLog(), IsEmpty());
  backend().RunPosted();
  EXPECT_THAT(TakeLog(),
              ElementsAre("CreateView", "view1.Show", "OnAfterCreated 1",
                          "view1.Navigate a.html"));
}

TEST_F(CoreTest, WrappersAreFreshAndTheSameOnlyThroughIsSame) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> first = OpenBrowser(client, "a.html");
  CefRefPtr<CefBrowser> second = OpenBrowser(client, "b.html");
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

TEST_F(CoreTest, CloseAsksThePageThenTheClientThenEndsTheBrowser) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> browser = OpenBrowser(client, "a.html");
  TakeLog();
  browser->GetHost()->CloseBrowser(false);
  backend().RunPosted();
  EXPECT_THAT(TakeLog(),
              ElementsAre("view1.StartHangTimer", "view1.RequestPageClose"));

  backend().View(1)->events().PageAgreedToClose();
  backend().RunPosted();
  EXPECT_THAT(TakeLog(),
              ElementsAre("view1.StopHangTimer", "DoClose 1", "view1.Hide",
                          "view1.destroyed", "OnBeforeClose 1"));
  EXPECT_EQ(browser->GetHost()->GetWindowHandle(), kNullWindowHandle);
  EXPECT_EQ(backend().View(1), nullptr);
}

TEST_F(CoreTest, ClientThatKeepsTheBrowserIsAskedAgainLater) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> browser = OpenBrowser(client, "a.html");
  client->keep_open = true;
  browser->GetHost()->CloseBrowser(true);
  backend().RunPosted();
  TakeLog();

  client->keep_open = false;
  browser->GetHost()->CloseBrowser(true);
  backend().RunPosted();
  EXPECT_THAT(TakeLog(), ElementsAre("DoClose 1", "view1.Hide",
                                     "view1.destroyed", "OnBeforeClose 1"));
}

TEST_F(CoreTest, CancelledPopupMakesNoWindow) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> opener = OpenBrowser(client, "a.html");
  TakeLog();
  client->cancel_popups = true;
  cef_core::PopupRequest request;
  request.target_url = "b.html";
  backend().View(1)->events().PopupRequested(request);
  EXPECT_THAT(TakeLog(), ElementsAre("OnBeforePopup 1"));
  EXPECT_EQ(backend().View(2), nullptr);
}

// Pop-ups are made through the same backend call as first windows, with
// the page's wishes for their place and size, and load nothing themselves:
// the engine has their page already.
TEST_F(CoreTest, PopupIsMadeLikeAFirstWindowFromTheRequest) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> opener = OpenBrowser(client, "a.html");
  TakeLog();
  cef_core::PopupRequest request;
  request.target_url = "b.html";
  request.features.x = 10;
  request.features.x_set = true;
  request.features.y = 20;
  request.features.y_set = true;
  request.features.width = 300;
  request.features.width_set = true;
  request.features.height = 400;
  backend().View(1)->events().PopupRequested(request);
  EXPECT_THAT(TakeLog(),
              ElementsAre("OnBeforePopup 1", "CreateView pop-up b.html",
                          "view2.Show", "OnAfterCreated 2"));
  ASSERT_NE(backend().View(2), nullptr);
  const CefWindowInfo& window_info = backend().View(2)->params().window_info;
  EXPECT_EQ(window_info.x, 10);
  EXPECT_EQ(window_info.y, 20);
  EXPECT_EQ(window_info.width, 300);
  // A value the page did not set is not taken.
  EXPECT_EQ(window_info.height, 0);
  EXPECT_TRUE(client->browsers.back()->IsPopup());
}

// While a window's close waits for its page's answer, another page's new
// dialogs are answered unseen: on engines where a dialog holds every page,
// a page showing dialog after dialog would keep the answer from coming.
// Once the answer is in, they show again.
TEST_F(CoreTest, AnotherPagesDialogsWaitNotOnAClose) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> opener = OpenBrowser(client, "a.html");
  cef_core::PopupRequest request;
  request.target_url = "b.html";
  backend().View(1)->events().PopupRequested(request);
  backend().RunPosted();
  cef_core::BrowserEvents& opener_events = backend().View(1)->events();
  cef_core::BrowserEvents& popup_events = backend().View(2)->events();
  TakeLog();

  opener_events.CloseAsked();
  backend().RunPosted();
  EXPECT_THAT(TakeLog(),
              ElementsAre("view1.StartHangTimer", "view1.RequestPageClose"));
  EXPECT_FALSE(popup_events.DialogOpened(false));

  // The opener's own prompt goes up; the user's time is not the page's.
  EXPECT_TRUE(opener_events.DialogOpened(true));
  EXPECT_TRUE(popup_events.DialogOpened(false));
  popup_events.DialogReturned();
  opener_events.PageRefusedToClose();
  opener_events.DialogReturned();
  backend().RunPosted();
  EXPECT_TRUE(popup_events.DialogOpened(false));
}

// A page being closed, here waiting for its dialog to return, opens no
// pop-up, and its client, which heard the same reports while it was open,
// hears nothing more of it.
TEST_F(CoreTest, ClosingBrowserReportsNothingToItsClient) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> browser = OpenBrowser(client, "a.html");
  cef_core::BrowserEvents& events = backend().View(1)->events();
  events.DialogOpened(false);
  TakeLog();
  const auto report = [&events](const std::string& title) {
    events.TitleChanged(title);
    events.LoadFailed(cef_core::LoadFailure(ERR_FAILED, "b.html"));
    cef_core::PopupRequest request;
    request.target_url = "b.html";
    events.PopupRequested(request);
  };
  client->cancel_popups = true;
  report("early");
  EXPECT_THAT(TakeLog(),
              ElementsAre("OnTitleChange 1 early",
                          "OnLoadError 1 main 1 a.html -2 ERR_FAILED b.html",
                          "OnBeforePopup 1"));

  browser->GetHost()->CloseBrowser(true);
  backend().RunPosted();
  EXPECT_THAT(TakeLog(),
              ElementsAre("DoClose 1", "view1.Hide", "view1.CancelDialogs"));

  report("late");
  EXPECT_THAT(TakeLog(), IsEmpty());

  events.DialogReturned();
  backend().RunPosted();
  EXPECT_THAT(TakeLog(), ElementsAre("view1.destroyed", "OnBeforeClose 1"));
}

// A failure names its frame: the main frame is numbered after its browser
// and read from the view; any other frame is what the view reported.
TEST_F(CoreTest, LoadFailureReachesTheClientWithItsFrame) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> browser = OpenBrowser(client, "a.html");
  TakeLog();
  cef_core::BrowserEvents& events = backend().View(1)->events();
  events.LoadFailed(cef_core::LoadFailure(ERR_FILE_NOT_FOUND, "a.html"));
  events.LoadFailed(cef_core::LoadFailure(ERR_CONNECTION_REFUSED, "sub.html",
                                          SubFrame(42, "sub.html")));

  EXPECT_THAT(TakeLog(),
              ElementsAre("OnLoadError 1 main 1 a.html -6 ERR_FILE_NOT_FOUND "
                          "a.html",
                          "OnLoadError 1 sub 42 sub.html -102 "
                          "ERR_CONNECTION_REFUSED sub.html"));
}

TEST_F(CoreTest, QuitBeforeTheLoopRunsEndsTheNextRunAtOnce) {
  CefQuitMessageLoop();
  CefRunMessageLoop();
  EXPECT_THAT(TakeLog(), IsEmpty());
  CefRunMessageLoop();
  EXPECT_THAT(TakeLog(), ElementsAre("RunLoop", "RunLoop returned"));
}

// A client that quits the loop once its last browser has closed, as the
// program's handler does.
class QuittingClient : public RecordingClient {
 public:
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override {
    RecordingClient::OnBeforeClose(browser);
    if (++closed == quit_after)
      CefQuitMessageLoop();
  }
  int quit_after = 1;
  int closed = 0;
};

// The closed pages' last requests are waited for only when no browser is
// left: with one still open, the client ends the run without it.
TEST_F(CoreTest, QuitWaitsForClosedPagesOnlyOnceNoBrowserIsLeft) {
  struct Case {
    int browsers;
    int quit_after;
    const char* quit;
  };
  for (const Case& c :
       {Case{1, 1, "QuitLoop after closed pages"},
        Case{2, 2, "QuitLoop after closed pages"}, Case{2, 1, "QuitLoop"}}) {
    SCOPED_TRACE(c.quit_after);
    CefRefPtr<QuittingClient> client = new QuittingClient();
    client->quit_after = c.quit_after;
    for (int i = 0; i < c.browsers; ++i)
      OpenBrowser(client, "a.html");
    client->browsers.front()->GetHost()->CloseBrowser(true);
    if (c.quit_after == 2)
      client->browsers.back()->GetHost()->CloseBrowser(true);
    TakeLog();
    CefRunMessageLoop();
    std::vector<std::string> quits;
    for (const std::string& entry : TakeLog()) {
      if (entry.rfind("QuitLoop", 0) == 0)
        quits.push_back(entry);
    }
    EXPECT_THAT(quits, ElementsAre(c.quit));
    CefShutdown();
    SetUp();
  }
}

TEST_F(CoreTest, ShutdownEndsOpenBrowsersWithoutCallbacks) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> browser = OpenBrowser(client, "a.html");
  TakeLog();
  CefShutdown();
  // The platform hears of it before it goes, to finish the pages' teardown.
  EXPECT_THAT(TakeLog(),
              ElementsAre("view1.destroyed", "views destroyed at shutdown",
                          "backend destroyed"));
  // The core let go of the client; closing a browser kept past shutdown
  // does nothing.
  EXPECT_TRUE(client->HasOneRef());
  browser->GetHost()->CloseBrowser(true);
  EXPECT_THAT(TakeLog(), IsEmpty());
  EXPECT_EQ(CefCommandLine::GetGlobalCommandLine(), nullptr);
}

// A platform that still reports for a window it destroyed reaches
// nothing: not the registry, which is gone with the runtime, nor the
// client.
TEST_F(CoreTest, AReportForAWindowThatWentReachesNothing) {
  CefRefPtr<RecordingClient> client = new RecordingClient();
  CefRefPtr<CefBrowser> browser = OpenBrowser(client, "a.html");
  cef_core::BrowserEvents& events = backend().View(1)->events();
  events.DialogOpened(false);
  CefShutdown();
  TakeLog();

  events.DialogReturned();
  events.DialogOpened(false);
  cef_core::PopupRequest request;
  events.PopupRequested(request);
  events.WindowGone();
  events.CloseAsked();
  events.PageAgreedToClose();
  events.TitleChanged("late");
  EXPECT_THAT(TakeLog(), IsEmpty());
}

// A client that ends the runtime as soon as it hears of its browser: the
// window is gone, and nothing is loaded into it.
class ShuttingDownClient : public RecordingClient {
 public:
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override {
    RecordingClient::OnAfterCreated(browser);
    CefShutdown();
  }
};

TEST_F(CoreTest, ABrowserEndedFromOnAfterCreatedLoadsNothing) {
  CefRefPtr<ShuttingDownClient> client = new ShuttingDownClient();
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(CefWindowInfo(), client, "a.html",
                                            CefBrowserSettings(), nullptr));
  std::function<void()> create = backend().TakeOnePosted();
  create();
  EXPECT_THAT(TakeLog(),
              ElementsAre("CreateView", "view1.Show", "OnAfterCreated 1",
                          "view1.destroyed", "views destroyed at shutdown",
                          "backend destroyed"));
  SetUp();
}

// What the core lets go of at shutdown may call the API from its
// destructor; by then the API has no runtime and does nothing.
class ClientCallingTheApiWhenReleased : public RecordingClient {
 public:
  ~ClientCallingTheApiWhenReleased() override {
    created = CefBrowserHost::CreateBrowser(CefWindowInfo(), nullptr, "b.html",
                                            CefBrowserSettings(), nullptr);
    command_line = CefCommandLine::GetGlobalCommandLine().get();
    CefQuitMessageLoop();
  }
  static bool created;
  static CefCommandLine* command_line;
};
bool ClientCallingTheApiWhenReleased::created = true;
CefCommandLine* ClientCallingTheApiWhenReleased::command_line = nullptr;

TEST_F(CoreTest, ShutdownTearsDownWithTheApiAlreadyClosed) {
  {
    CefRefPtr<ClientCallingTheApiWhenReleased> client =
        new ClientCallingTheApiWhenReleased();
    CreateBrowser(client, "a.html");
    client->browsers.clear();
  }
  ClientCallingTheApiWhenReleased::command_line =
      CefCommandLine::GetGlobalCommandLine().get();
  ASSERT_NE(ClientCallingTheApiWhenReleased::command_line, nullptr);
  TakeLog();
  CefShutdown();
  EXPECT_FALSE(ClientCallingTheApiWhenReleased::created);
  EXPECT_EQ(ClientCallingTheApiWhenReleased::command_line, nullptr);
  EXPECT_THAT(TakeLog(),
              ElementsAre("view1.destroyed", "views destroyed at shutdown",
                          "backend destroyed"));
}

TEST_F(CoreTest, ShutdownAfterEveryBrowserClosedHasNoPagesToFinish) {
  CefRefPtr<QuittingClient> client = new QuittingClient();
  client->quit_after = 1;
  OpenBrowser(client, "a.html");
  client->browsers.front()->GetHost()->CloseBrowser(true);
  CefRunMessageLoop();
  TakeLog();
  CefShutdown();
  EXPECT_THAT(TakeLog(), ElementsAre("backend destroyed"));
}

// The start itself, each test from a blank platform.
using CoreStartTest = CoreFixture;

TEST_F(CoreStartTest, SecondInitializeFailsAndFailedStartLeavesNothing) {
  platform().backend_can_start = false;
  EXPECT_FALSE(CefInitialize(CefMainArgs(), CefSettings(), nullptr, nullptr));
  EXPECT_EQ(CefCommandLine::GetGlobalCommandLine(), nullptr);

  platform().backend_can_start = true;
  const MainArgs args({"ravelune", "--URL=a"});
  ASSERT_TRUE(CefInitialize(args.get(), CefSettings(), nullptr, nullptr));
  EXPECT_FALSE(CefInitialize(args.get(), CefSettings(), nullptr, nullptr));
  EXPECT_EQ(
      CefCommandLine::GetGlobalCommandLine()->GetSwitchValue("url").ToString(),
      "a");
  CefShutdown();
}

// A message loop on a thread of its own is refused by the core for every
// platform: the platform says why and is never reached or started.
TEST_F(CoreStartTest, OwnThreadMessageLoopIsRefusedBeforeThePlatform) {
  CefSettings settings;
  settings.multi_threaded_message_loop = 1;
  const MainArgs args({"ravelune"});
  EXPECT_FALSE(CefInitialize(args.get(), settings, nullptr, nullptr));
  EXPECT_EQ(CefCommandLine::GetGlobalCommandLine(), nullptr);
  EXPECT_THAT(platform().log,
              ElementsAre("ReportStartFailure ravelune: a message loop on its "
                          "own thread is not supported",
                          "backend destroyed"));
}

TEST_F(CoreStartTest, OnlyAProcessWithATypeRunsAsASubProcess) {
  platform().subprocess_exit_code = 3;
  EXPECT_EQ(CefExecuteProcess(CefMainArgs(), nullptr, nullptr), -1);
  const MainArgs args({"ravelune", "--Type=renderer", "--help"});
  EXPECT_EQ(CefExecuteProcess(args.get(), nullptr, nullptr), 3);
  EXPECT_THAT(platform().log,
              ElementsAre("AnswerWithoutStarting", "backend destroyed",
                          "RunSubprocess", "backend destroyed"));
}

// A browser process that the platform answers by itself (--help) ends with
// that answer before anything starts.
TEST_F(CoreStartTest, PlatformAnswerEndsTheBrowserProcess) {
  platform().answer_without_starting = 0;
  const MainArgs args({"ravelune", "--url=a", "--help"});
  EXPECT_EQ(CefExecuteProcess(args.get(), nullptr, nullptr), 0);
  EXPECT_THAT(
      platform().log,
      ElementsAre("AnswerWithoutStarting --url=a --help", "backend destroyed"));
}

}  // namespace
}  // namespace ravelune_test
