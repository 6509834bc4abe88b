// Sub-frames through the engine API: the core hands a view's report of a
// failing sub-frame to the client with a wrapper for that frame, and the
// wrapper's LoadString reaches that frame only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cef_browser.h"
#include "cef_client.h"
#include "cef_load_handler.h"
#include "tests/unit/core_fixture.h"

namespace ravelune_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Well above any browser's id, as views number their sub-frames.
constexpr int64_t kFrameId = (int64_t{1} << 32) + 5;

// Logs each failure with what its frame says of itself, and keeps the
// frames.
class FrameClient : public CefClient, public CefLoadHandler {
 public:
  CefRefPtr<CefLoadHandler> GetLoadHandler() override { return this; }

  void OnLoadError(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame,
                   ErrorCode error_code,
                   const CefString& error_text,
                   const CefString& failed_url) override {
    frames.push_back(frame);
    RecordingPlatform::Get().log.push_back(
        "OnLoadError browser" + std::to_string(browser->GetIdentifier()) +
        (frame->IsMain() ? " main " : " sub ") +
        std::to_string(frame->GetIdentifier()) + " " +
        frame->GetURL().ToString() + " " + std::to_string(error_code) + " " +
        error_text.ToString() + " " + failed_url.ToString());
  }

  std::vector<CefRefPtr<CefFrame>> frames;

 private:
  IMPLEMENT_REFCOUNTING(FrameClient);
};

class SubFrameTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Start(nullptr);
    client_ = new FrameClient();
    ASSERT_TRUE(CefBrowserHost::CreateBrowser(CefWindowInfo(), client_,
                                              "http://a.test/",
                                              CefBrowserSettings(), nullptr));
    backend().RunPosted();
    ASSERT_NE(backend().View(1), nullptr);
    TakeLog();
  }

  static cef_core::LoadFailure Failure(bool is_main,
                                          cef_errorcode_t code,
                                          const std::string& name,
                                          const std::string& url) {
    cef_core::LoadFailure failure;
    failure.frame.is_main = is_main;
    if (!is_main) {
      failure.frame.id = kFrameId;
      failure.frame.url = url;
    }
    failure.error_code = code;
    failure.error_name = name;
    failure.failed_url = url;
    return failure;
  }

  cef_core::BrowserEvents& events() { return backend().View(1)->events(); }

  CefRefPtr<FrameClient> client_;
};

TEST_F(SubFrameTest, FailureReachesTheClientWithThatFramesWrapper) {
  events().LoadFailed(Failure(false, ERR_CONNECTION_REFUSED,
                              "ERR_CONNECTION_REFUSED", "http://b.test:1/x"));
  events().LoadFailed(Failure(true, ERR_NAME_NOT_RESOLVED,
                              "ERR_NAME_NOT_RESOLVED", "http://c/"));
  // Aborted loads are reported too; the client decides to leave them.
  events().LoadFailed(
      Failure(false, ERR_ABORTED, "ERR_ABORTED", "http://b.test:1/x"));

  EXPECT_THAT(
      TakeLog(),
      ElementsAre("OnLoadError browser1 sub 4294967301 http://b.test:1/x -102 "
                  "ERR_CONNECTION_REFUSED http://b.test:1/x",
                  "OnLoadError browser1 main 1 http://a.test/ -105 "
                  "ERR_NAME_NOT_RESOLVED http://c/",
                  "OnLoadError browser1 sub 4294967301 http://b.test:1/x -3 "
                  "ERR_ABORTED http://b.test:1/x"));
  // Each call gets a fresh wrapper; the frame is known by its identifier.
  ASSERT_EQ(client_->frames.size(), 3u);
  EXPECT_NE(client_->frames[0].get(), client_->frames[2].get());
  EXPECT_EQ(client_->frames[0]->GetIdentifier(),
            client_->frames[2]->GetIdentifier());
  EXPECT_NE(client_->frames[0]->GetIdentifier(),
            client_->frames[1]->GetIdentifier());
}

TEST_F(SubFrameTest, LoadStringReplacesThatFrameOnly) {
  events().LoadFailed(Failure(false, ERR_FILE_NOT_FOUND, "ERR_FILE_NOT_FOUND",
                              "file:///app/missing.html"));
  ASSERT_EQ(client_->frames.size(), 1u);
  CefRefPtr<CefFrame> frame = client_->frames[0];
  TakeLog();

  frame->LoadString("<p>gone</p>", "file:///app/missing.html");
  // Nothing to show, or nowhere to show it under.
  frame->LoadString("", "file:///app/missing.html");
  frame->LoadString("<p>gone</p>", "");
  EXPECT_THAT(TakeLog(), ElementsAre("view1.ShowFrameDocument 4294967301 "
                                     "<p>gone</p> file:///app/missing.html"));
  EXPECT_THAT(backend().View(1)->documents(), IsEmpty());

  // The main frame's wrapper still shows documents in the main frame.
  events().LoadFailed(
      Failure(true, ERR_FILE_NOT_FOUND, "ERR_FILE_NOT_FOUND", "file:///m"));
  client_->frames.back()->LoadString("<p>main</p>", "file:///m");
  EXPECT_THAT(backend().View(1)->documents(),
              ElementsAre("<p>main</p> file:///m"));
  EXPECT_EQ(backend().View(1)->frame_documents().size(), 1u);
}

// A wrapper kept past its browser's end shows nothing.
TEST_F(SubFrameTest, LoadStringAfterTheBrowserEndedDoesNothing) {
  events().LoadFailed(Failure(false, ERR_CONNECTION_REFUSED,
                              "ERR_CONNECTION_REFUSED", "http://b.test:1/"));
  CefRefPtr<CefFrame> frame = client_->frames.at(0);
  CefShutdown();
  platform().log.clear();
  frame->LoadString("<p>late</p>", "http://b.test:1/");
  EXPECT_THAT(platform().log, IsEmpty());
}

}  // namespace
}  // namespace ravelune_test
