/*
 * Checks which abilities are derived from an engine's version and its Chromium version, both given
 * as text. Each row pairs the two versions with the two expected answers, and one test body
 * compares both.
 */
#include "cef/backend_qt/engine/engine_capabilities.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ravelune_test {
namespace {

struct Engine {
  const char* engine_version;
  const char* chromium_version;
  bool download_answer_can_wait;
  bool renderer_holds_keep_alive_requests;
};

// The rows get no name generator, so GoogleTest numbers them from 0; this text tells which engine
// a failing number means.
void PrintTo(const Engine& engine, std::ostream* out) {
  *out << engine.engine_version << " (Chromium " << engine.chromium_version
       << ")";
}

class EngineCapabilitiesTest : public ::testing::TestWithParam<Engine> {};

TEST_P(EngineCapabilitiesTest, FollowTheRunningEnginesVersions) {
  const Engine& engine = GetParam();
  const backend_qt::EngineCapabilities capabilities =
      backend_qt::CapabilitiesOf(engine.engine_version,
                                 engine.chromium_version);
  // EXPECT rather than ASSERT, so a wrong first answer does not hide the second.
  EXPECT_EQ(capabilities.download_answer_can_wait,
            engine.download_answer_can_wait);
  EXPECT_EQ(capabilities.renderer_holds_keep_alive_requests,
            engine.renderer_holds_keep_alive_requests);
}

// The download answer turns true from engine 6.10 on, and the keep-alive answer is true only for
// the rows with Chromium 102.
INSTANTIATE_TEST_SUITE_P(
    Versions,
    EngineCapabilitiesTest,
    ::testing::Values(
        // The three engines, as they name themselves.
        Engine{"6.4.2", "102.0.5005.177", false, true},
        Engine{"6.8.2", "122.0.6261.171", false, false},
        Engine{"6.10.2", "134.0.6998.208", true, false},
        // The edges: 6.9 is before 6.10 (not 6.1), 6.10.0 is 6.10, a
        // later major is later; Chromium 102 in full and the next one.
        Engine{"6.9.3", "130.0.0.0", false, false},
        Engine{"6.10.0", "134.0.0.0", true, false},
        Engine{"7.0", "140.0.0.0", true, false},
        Engine{"6.4.0", "102", false, true},
        Engine{"6.5.0", "103.0.0.0", false, false}));

}  // namespace
}  // namespace ravelune_test
