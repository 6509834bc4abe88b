#ifndef TESTS_UNIT_RUNTIME_FIXTURE_H_
#define TESTS_UNIT_RUNTIME_FIXTURE_H_

#include <gtest/gtest.h>

#include "tests/unit/recording_runtime.h"

namespace ravelune_test {

// Starts every test from a blank runtime and, once the test has dropped its
// own references, checks that no fake object outlived it: a leaked reference
// anywhere in the program shows up here.
template <class Base>
class RuntimeFixtureT : public Base {
 protected:
  RecordingRuntime& runtime() { return RecordingRuntime::Get(); }

  void SetUp() override {
    runtime().Reset();
    ExpectNoLiveFakes();
  }

  void TearDown() override {
    runtime().Reset();
    ExpectNoLiveFakes();
  }

  static void ExpectNoLiveFakes() {
    EXPECT_EQ(FakeBrowser::live(), 0) << "browser wrappers still referenced";
    EXPECT_EQ(FakeBrowserHost::live(), 0) << "hosts still referenced";
    EXPECT_EQ(FakeFrame::live(), 0) << "frame wrappers still referenced";
    EXPECT_EQ(FakeCommandLine::live(), 0) << "command lines still referenced";
    EXPECT_EQ(FakeRequestContext::live(), 0)
        << "request contexts still referenced";
  }
};

using RuntimeFixture = RuntimeFixtureT<::testing::Test>;
template <class Param>
using RuntimeFixtureWithParam =
    RuntimeFixtureT<::testing::TestWithParam<Param>>;

}  // namespace ravelune_test

#endif  // TESTS_UNIT_RUNTIME_FIXTURE_H_
