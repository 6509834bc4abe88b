#ifndef TESTS_UNIT_CORE_FIXTURE_H_
#define TESTS_UNIT_CORE_FIXTURE_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "tests/unit/recording_backend.h"

namespace ravelune_test {

// Runs the program's code on the real core over the recording backend:
// every test starts from a blank platform and ends with the runtime shut
// down. The test plays the engine through the views' events.
template <class Base>
class CoreFixtureT : public Base {
 protected:
  void SetUp() override { platform() = RecordingPlatform(); }

  void TearDown() override { CefShutdown(); }

  static RecordingPlatform& platform() { return RecordingPlatform::Get(); }
  static RecordingBackend& backend() { return *platform().backend; }

  // Starts the browser process with |app| as the program's entry point
  // would, and runs what the start posted.
  static void Start(CefRefPtr<CefApp> app,
                    std::vector<std::string> argv = {"ravelune"}) {
    const MainArgs args(std::move(argv));
    CefSettings settings;
    ASSERT_TRUE(CefInitialize(args.get(), settings, app, nullptr));
    backend().RunPosted();
  }

  // Makes a browser for |client| through the API, as the program does, and
  // runs its creation.
  static void CreateBrowser(CefRefPtr<CefClient> client,
                            const std::string& url) {
    ASSERT_TRUE(CefBrowserHost::CreateBrowser(CefWindowInfo(), client, url,
                                              CefBrowserSettings(), nullptr));
    backend().RunPosted();
  }

  static std::vector<std::string> TakeLog() {
    std::vector<std::string> taken;
    taken.swap(platform().log);
    return taken;
  }

  static int CountInLog(const std::string& entry) {
    const std::vector<std::string>& log = platform().log;
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
};

using CoreFixture = CoreFixtureT<::testing::Test>;
template <class Param>
using CoreFixtureWithParam = CoreFixtureT<::testing::TestWithParam<Param>>;

}  // namespace ravelune_test

#endif  // TESTS_UNIT_CORE_FIXTURE_H_
