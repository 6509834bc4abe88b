// The rules both engines' sub-frame units share: how failed sub-frames are
// numbered and what the core is told of each.

#include "cef/backend_qt/page/sub_frame_reports.h"

#include <gtest/gtest.h>

#include "include/internal/cef_string.h"

namespace ravelune_test {
namespace {

using backend_qt::FrameNumbers;

TEST(FrameNumbersTest, AFrameKeepsItsNumberAndNoOtherFrameGetsIt) {
  // Plain strings stand in for the engine's frame handles; the numbering only has to tell them
  // apart.
  FrameNumbers<QString> page;
  const int64_t first = page.NumberOf(QStringLiteral("a"));
  const int64_t second = page.NumberOf(QStringLiteral("b"));
  // Above every browser's id.
  EXPECT_GE(first, int64_t{1} << 32);
  EXPECT_NE(first, second);
  EXPECT_EQ(page.NumberOf(QStringLiteral("a")), first);
  // An assertion, not an expectation, because the next line dereferences the pointer.
  ASSERT_NE(page.FrameNumbered(second), nullptr);
  EXPECT_EQ(*page.FrameNumbered(second), QLatin1String("b"));
  EXPECT_EQ(page.FrameNumbered(second + 1000), nullptr);

  // Another page's frames, even named alike, are other frames.
  FrameNumbers<QString> other_page;
  // This is the first frame of its page, just as the other "a" was. A counter kept in each object
  // would give both the same number, so the count has to span pages.
  const int64_t other = other_page.NumberOf(QStringLiteral("a"));
  EXPECT_NE(other, first);
  EXPECT_NE(other, second);
}

TEST(FrameNumbersTest, AForgottenFrameComesBackUnderANewNumber) {
  FrameNumbers<QString> page;
  const int64_t gone = page.NumberOf(QStringLiteral("gone"));
  const int64_t kept = page.NumberOf(QStringLiteral("kept"));
  // Forgetting drops the frames the predicate picks and leaves the numbers of the others alone.
  page.Forget([](const QString& frame) { return frame == "gone"; });
  EXPECT_EQ(page.FrameNumbered(gone), nullptr);
  EXPECT_EQ(page.NumberOf(QStringLiteral("kept")), kept);
  // The old number is not handed out again, so a late use of it cannot hit the wrong frame.
  EXPECT_NE(page.NumberOf(QStringLiteral("gone")), gone);
}

TEST(SubFrameLoadFailureTest, NamesTheSubFrameItsAddressAndTheError) {
  // The id is 4294967303, which needs more than 32 bits; cut down to 32 it would be 7 and fail the
  // check below.
  const cef_core::LoadFailure failure = backend_qt::SubFrameLoadFailure(
      (int64_t{1} << 32) + 7, QStringLiteral("file:///app/missing.html"),
      QStringLiteral("ERR_FILE_NOT_FOUND"));
  EXPECT_FALSE(failure.frame.is_main);
  EXPECT_EQ(failure.frame.id, (int64_t{1} << 32) + 7);
  EXPECT_EQ(failure.frame.url.ToString(), "file:///app/missing.html");
  EXPECT_EQ(failure.failed_url.ToString(), "file:///app/missing.html");
  // The numeric code is derived from the error's name, the only form in which it was passed in.
  EXPECT_EQ(failure.error_code, ERR_FILE_NOT_FOUND);
  EXPECT_EQ(failure.error_name.ToString(), "ERR_FILE_NOT_FOUND");
}

}  // namespace
}  // namespace ravelune_test
