// The core stops rather than go on with its state broken.

#include <gtest/gtest.h>

#include <memory>

#include "cef/core/browser_record.h"
#include "cef/core/browser_registry.h"
#include "tests/unit/recording_backend.h"

namespace ravelune_test {
namespace {

// A browser is destroyed once: a second OnBeforeClose would tell the
// client that a window went which is still open, or went before.
TEST(CoreChecksDeathTest, DestroyingABrowserTheRegistryDoesNotHoldStops) {
  EXPECT_DEATH(
      {
        const MainArgs args({"ravelune"});
        RecordingBackend backend(args.get());
        cef_core::BrowserRegistry registry(backend);
        auto record = std::make_shared<cef_core::BrowserRecord>(
            registry, /*id=*/1, /*is_popup=*/false, nullptr);
        registry.End(record, cef_core::BrowserEnd::kClosed);
      },
      "");
}

}  // namespace
}  // namespace ravelune_test
