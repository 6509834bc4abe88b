#include "page/frame_reports.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringView>

#include <algorithm>
#include <utility>

namespace backend_qt {

namespace {

constexpr size_t kMaxWaiting = 64;

// The halves waiting for each other, with the one named |token| taken
// out, if there.
std::optional<ReportedFailure> TakeHalf(std::deque<ReportedFailure>& halves,
                                        const QString& token) {
  auto found = std::find_if(
      halves.begin(), halves.end(),
      [&token](const ReportedFailure& half) { return half.token == token; });
  if (found == halves.end())
    return std::nullopt;
  ReportedFailure half = std::move(*found);
  halves.erase(found);
  return half;
}

}  // namespace

FrameReports::FrameReports(const QString& secret)
    : prefix_(secret + QLatin1Char(' ')) {}

bool FrameReports::Take(const QString& message,
                        std::optional<ReportedFailure>* failure) {
  failure->reset();
  if (!message.startsWith(prefix_))
    return false;
  const QJsonObject fields =
      QJsonDocument::fromJson(QStringView(message).mid(prefix_.size()).toUtf8())
          .object();
  ReportedFailure half;
  half.token = fields.value(QLatin1String("token")).toString();
  half.frame = fields.value(QLatin1String("frame")).toString();
  half.key = fields.value(QLatin1String("key")).toString();
  half.error_name = fields.value(QLatin1String("error")).toString();
  half.url = fields.value(QLatin1String("url")).toString();
  if (half.token.isEmpty())
    return true;

  if (!half.frame.isEmpty()) {
    std::optional<ReportedFailure> other = TakeHalf(failed_halves_, half.token);
    if (!other) {
      Keep(top_halves_, std::move(half));
      return true;
    }
    other->frame = half.frame;
    *failure = std::move(other);
    return true;
  }
  if (half.key.isEmpty() || half.error_name.isEmpty() || half.url.isEmpty())
    return true;
  std::optional<ReportedFailure> other = TakeHalf(top_halves_, half.token);
  if (!other) {
    Keep(failed_halves_, std::move(half));
    return true;
  }
  half.frame = other->frame;
  *failure = std::move(half);
  return true;
}

void FrameReports::Keep(std::deque<ReportedFailure>& halves,
                        ReportedFailure half) {
  if (halves.size() == kMaxWaiting)
    halves.pop_front();
  halves.push_back(std::move(half));
}

}  // namespace backend_qt
