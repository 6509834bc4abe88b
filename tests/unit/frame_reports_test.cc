/*
 * Pairs the two halves of a frame's failure report and checks which messages count. The failed
 * frame sends a token with its key, error and address, the top frame sends the same token with the
 * frame's name, and FrameReports::Take fills in a failure once it holds both, in either order. A
 * message is taken only when it opens with the secret and a space. Each sequence runs on a
 * FrameReports of its own, since halves wait there between calls, and may complete a failure only
 * with its last message.
 */
#include "cef/backend_qt/page/frame_reports.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace ravelune_test {
namespace {

// The array holds 32 characters and a NUL, so sizeof kSecret is 33, the length of the secret plus
// the space after it. The cases below rely on this: mid(33) cuts off both, and index 32 is the
// space alone.
constexpr char kSecret[] = "0123456789abcdef0123456789abcdef";

QString Failed(const char* token) {
  return QStringLiteral(
             "%1 {\"token\":\"%2\",\"key\":\"k\",\"error\":\"ERR_FILE_NOT_"
             "FOUND\",\"url\":\"file:///a/b.html\"}")
      .arg(QLatin1String(kSecret), QLatin1String(token));
}

// The part of the frame's name before the colon tells top documents apart: "d:0" and "d:1" belong
// to one document, while "e:0" comes from another and makes the halves kept for "d" go.
QString Top(const char* token, const char* frame) {
  return QStringLiteral("%1 {\"token\":\"%2\",\"frame\":\"%3\"}")
      .arg(QLatin1String(kSecret), QLatin1String(token), QLatin1String(frame));
}

struct Sequence {
  const char* label;
  std::vector<QString> messages;
  // Whether each message is the runtime's, and the frame of the failure
  // the last one completes ("" for none).
  std::vector<bool> taken;
  const char* frame;
};

void PrintTo(const Sequence& sequence, std::ostream* out) {
  *out << sequence.label;
}

class FrameReportsTest : public ::testing::TestWithParam<Sequence> {};

TEST_P(FrameReportsTest, PairsTheRuntimesOwnHalvesOnly) {
  const Sequence& sequence = GetParam();
  backend_qt::FrameReports reports(QString::fromLatin1(kSecret));
  std::optional<backend_qt::ReportedFailure> failure;
  for (size_t i = 0; i < sequence.messages.size(); ++i) {
    // The result says whether the message was the runtime's, not whether a failure is complete: a
    // lone top half gives true and leaves the optional empty. The taken list needs one entry for
    // each message.
    EXPECT_EQ(reports.Take(sequence.messages[i], &failure), sequence.taken[i])
        << i;
    if (i + 1 < sequence.messages.size())
      EXPECT_FALSE(failure) << i;
  }
  // Must stay an assertion, as the lines below read through the optional. An empty frame name in
  // the case means that no failure may come out.
  ASSERT_EQ(failure.has_value(), *sequence.frame != '\0');
  if (!failure)
    return;
  EXPECT_EQ(failure->frame, QLatin1String(sequence.frame));
  // Fixed values are enough here, because the sequences that expect a failure all complete token
  // t1.
  EXPECT_EQ(failure->token, QLatin1String("t1"));
  EXPECT_EQ(failure->key, QLatin1String("k"));
  EXPECT_EQ(failure->error_name, QLatin1String("ERR_FILE_NOT_FOUND"));
  EXPECT_EQ(failure->url, QLatin1String("file:///a/b.html"));
}

// A page posting token after token from a frame of its own, between a
// failed frame's top half and its failed half.
std::vector<QString> ManyTopsThen(const QString& last) {
  std::vector<QString> messages{Top("t1", "d:0")};
  // With the first and last messages this makes 5002, the length of the taken list in the case
  // that uses it. The forged halves all name d:1, so each may push out only the one before it, and
  // t1 of d:0 must survive.
  for (int i = 0; i < 5000; ++i) {
    const QByteArray forged = QByteArray("forged") + QByteArray::number(i);
    messages.push_back(Top(forged.constData(), "d:1"));
  }
  messages.push_back(last);
  return messages;
}

// A message can be taken and still complete nothing: an array instead of an object, or a failed
// half with an empty address, gives true and no failure. In the case of a newer token, t2 replaces
// t1 for d:0, so the failed half of t1 that follows finds no partner.
INSTANTIATE_TEST_SUITE_P(
    Messages,
    FrameReportsTest,
    ::testing::Values(
        Sequence{"FailedFrameFirst",
                 {Failed("t1"), Top("t1", "d:0")},
                 {true, true},
                 "d:0"},
        Sequence{"TopFrameFirst",
                 {Top("t1", "d:0"), Failed("t1")},
                 {true, true},
                 "d:0"},
        Sequence{"OtherTokensWait",
                 {Top("t2", "d:1"), Failed("t1"), Top("t1", "d:0")},
                 {true, true, true},
                 "d:0"},
        Sequence{"TopHalfAlone", {Top("t1", "d:0")}, {true}, ""},
        Sequence{"WithoutTheSecret",
                 {Top("t1", "d:0"),
                  Failed("t1").mid(static_cast<int>(sizeof kSecret))},
                 {true, false},
                 ""},
        Sequence{
            "UnderAGuessedSecret",
            {Top("t1", "d:0"), Failed("t1").replace(0, 1, QLatin1Char('f'))},
            {true, false},
            ""},
        Sequence{"SecretWithoutItsSpace",
                 {Top("t1", "d:0"), Failed("t1").remove(sizeof kSecret - 1, 1)},
                 {true, false},
                 ""},
        Sequence{"NotAnObject",
                 {Top("t1", "d:0"),
                  QLatin1String(kSecret) + QStringLiteral(" [\"t1\"]")},
                 {true, true},
                 ""},
        Sequence{"FailedHalfWithoutAddress",
                 {Top("t1", "d:0"),
                  Failed("t1").replace(QStringLiteral("file:///a/b.html"),
                                       QString())},
                 {true, true},
                 ""},
        Sequence{"ForgedTopHalvesOfAnotherFrameEvictNothing",
                 ManyTopsThen(Failed("t1")), std::vector<bool>(5002, true),
                 "d:0"},
        Sequence{"AFramesNewerTokenTakesItsOldersPlace",
                 {Top("t1", "d:0"), Top("t2", "d:0"), Failed("t1")},
                 {true, true, true},
                 ""},
        Sequence{"AnEarlierTopDocumentsHalvesGo",
                 {Top("t1", "d:0"), Top("t2", "e:0"), Failed("t1")},
                 {true, true, true},
                 ""}));

// Every frame that fails at once is reported, however many: their failed
// halves all come before the top frame's.
TEST(FrameReportsManyTest, ReportsEveryFrameThatFailedAtOnce) {
  backend_qt::FrameReports reports(QString::fromLatin1(kSecret));
  constexpr int kFrames = 1000;
  std::vector<QByteArray> tokens;
  for (int i = 0; i < kFrames; ++i)
    tokens.push_back(QByteArray("t") + QByteArray::number(i));
  std::optional<backend_qt::ReportedFailure> failure;
  for (const QByteArray& token : tokens) {
    ASSERT_TRUE(reports.Take(Failed(token.constData()), &failure));
    EXPECT_FALSE(failure);
  }
  int reported = 0;
  // Top halves arrive in the reverse order of the failed ones, so pairing by arrival instead of by
  // token would give the wrong frame.
  for (int i = kFrames - 1; i >= 0; --i) {
    const QByteArray frame = QByteArray("d:") + QByteArray::number(i);
    ASSERT_TRUE(
        reports.Take(Top(tokens[i].constData(), frame.constData()), &failure));
    // The test never clears the optional between calls. The frame's name differs in each pass, so
    // comparing it shows that this call filled the optional and not an earlier one.
    ASSERT_TRUE(failure) << i;
    EXPECT_EQ(failure->frame, QLatin1String(frame));
    ++reported;
  }
  EXPECT_EQ(reported, kFrames);
}

}  // namespace
}  // namespace ravelune_test
