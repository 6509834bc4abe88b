// Sub-frames through the engine API: the core hands a view's report of a
// failing sub-frame to the client with a wrapper for that frame, and the
// wrapper's LoadString reaches that frame only.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "tests/unit/core_fixture.h"
#include "tests/unit/recording_client.h"
#include "tests/unit/sub_frame.h"

namespace ravelune_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Well above any browser's id, as views number their sub-frames.
constexpr int64_t kFrameId = (int64_t{1} << 32) + 5;

class SubFrameTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Start(nullptr);
    client_ = new RecordingClient();
    CreateBrowser(client_, "http://a.test/");
    ASSERT_NE(backend().View(1), nullptr);
    TakeLog();
  }

  // A failure the view reports for the main frame, or for the sub-frame
  // at |url|; named from the network errors' list.
  static cef_core::LoadFailure Failure(bool is_main,
                                       cef_errorcode_t code,
                                       const std::string& url) {
    return cef_core::LoadFailure(
        code, url, is_main ? cef_core::FrameInfo() : SubFrame(kFrameId, url));
  }

  cef_core::BrowserEvents& events() { return backend().View(1)->events(); }

  CefRefPtr<RecordingClient> client_;
};

TEST_F(SubFrameTest, FailureReachesTheClientWithThatFramesWrapper) {
  events().LoadFailed(
      Failure(false, ERR_CONNECTION_REFUSED, "http://b.test:1/x"));
  events().LoadFailed(Failure(true, ERR_NAME_NOT_RESOLVED, "http://c/"));
  // Aborted loads are reported too; the client decides to leave them.
  events().LoadFailed(Failure(false, ERR_ABORTED, "http://b.test:1/x"));

  EXPECT_THAT(TakeLog(),
              ElementsAre("OnLoadError 1 sub 4294967301 http://b.test:1/x -102 "
                          "ERR_CONNECTION_REFUSED http://b.test:1/x",
                          "OnLoadError 1 main 1 http://a.test/ -105 "
                          "ERR_NAME_NOT_RESOLVED http://c/",
                          "OnLoadError 1 sub 4294967301 http://b.test:1/x -3 "
                          "ERR_ABORTED http://b.test:1/x"));
  // Each call gets a fresh wrapper; the frame is known by its identifier.
  ASSERT_EQ(client_->failed_frames.size(), 3u);
  EXPECT_NE(client_->failed_frames[0].get(), client_->failed_frames[2].get());
  EXPECT_EQ(client_->failed_frames[0]->GetIdentifier(),
            client_->failed_frames[2]->GetIdentifier());
  EXPECT_NE(client_->failed_frames[0]->GetIdentifier(),
            client_->failed_frames[1]->GetIdentifier());
}

TEST_F(SubFrameTest, LoadStringReplacesThatFrameOnly) {
  events().LoadFailed(
      Failure(false, ERR_FILE_NOT_FOUND, "file:///app/missing.html"));
  ASSERT_EQ(client_->failed_frames.size(), 1u);
  CefRefPtr<CefFrame> frame = client_->failed_frames[0];
  TakeLog();

  frame->LoadString("<p>gone</p>", "file:///app/missing.html");
  // Nothing to show, or nowhere to show it under.
  frame->LoadString("", "file:///app/missing.html");
  frame->LoadString("<p>gone</p>", "");
  EXPECT_THAT(TakeLog(), ElementsAre("view1.ShowFrameDocument 4294967301 "
                                     "<p>gone</p> file:///app/missing.html"));
  EXPECT_THAT(backend().View(1)->documents(), IsEmpty());

  // The main frame's wrapper still shows documents in the main frame.
  events().LoadFailed(Failure(true, ERR_FILE_NOT_FOUND, "file:///m"));
  client_->failed_frames.back()->LoadString("<p>main</p>", "file:///m");
  EXPECT_THAT(backend().View(1)->documents(),
              ElementsAre("<p>main</p> file:///m"));
  EXPECT_EQ(backend().View(1)->frame_documents().size(), 1u);
}

// A wrapper kept past its browser's end shows nothing.
TEST_F(SubFrameTest, LoadStringAfterTheBrowserEndedDoesNothing) {
  events().LoadFailed(
      Failure(false, ERR_CONNECTION_REFUSED, "http://b.test:1/"));
  CefRefPtr<CefFrame> frame = client_->failed_frames.at(0);
  CefShutdown();
  platform().log.clear();
  frame->LoadString("<p>late</p>", "http://b.test:1/");
  EXPECT_THAT(platform().log, IsEmpty());
}

}  // namespace
}  // namespace ravelune_test
