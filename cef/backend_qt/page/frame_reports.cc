/*
 * Joins the two halves of a sub-frame's failure, which come as separate messages in either order.
 * Take checks the prefix, parses the JSON after it and tells the halves apart by whether they name
 * a frame. A half whose partner is already waiting completes the failure; otherwise it waits in
 * its own store until a message with the same token takes it out.
 */
#include "cef/backend_qt/page/frame_reports.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringView>

#include <algorithm>
#include <utility>

namespace backend_qt {

namespace {

// More than the frames a page can hold at once (Blink allows 1000): only
// failed documents whose frames are gone can be left over beyond it.
constexpr size_t kMaxFailedWaiting = 1024;

// The failed half named |token| taken out, if there.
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

// The top half named |token| taken out, if there.
std::optional<ReportedFailure> TakeHalf(
    std::map<QString, ReportedFailure>& halves,
    const QString& token) {
  auto found = std::find_if(
      halves.begin(), halves.end(),
      [&token](const auto& entry) { return entry.second.token == token; });
  if (found == halves.end())
    return std::nullopt;
  ReportedFailure half = std::move(found->second);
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
  // Text that is not a JSON object yields empty fields, so the message is still taken but dropped
  // for its missing token.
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
      KeepTopHalf(std::move(half));
      return true;
    }
    // The waiting half has all but the frame's name, the one thing used from this half.
    other->frame = half.frame;
    *failure = std::move(other);
    return true;
  }
  // A failed half lacking any of these could never make a usable failure, so it is not stored.
  if (half.key.isEmpty() || half.error_name.isEmpty() || half.url.isEmpty())
    return true;
  std::optional<ReportedFailure> other = TakeHalf(top_halves_, half.token);
  if (!other) {
    KeepFailedHalf(std::move(half));
    return true;
  }
  half.frame = other->frame;
  *failure = std::move(half);
  return true;
}

void FrameReports::KeepTopHalf(ReportedFailure half) {
  // The top frame names each frame "document:number".
  const QString document = half.frame.section(QLatin1Char(':'), 0, 0);
  // After "a:1", a half named "b:1" comes from another top document, whose frames make the waiting
  // ones stale.
  if (document != top_document_) {
    top_halves_.clear();
    top_document_ = document;
  }
  QString frame = half.frame;
  // A frame's newer token replaces its older one, so repeated posts from one frame take up one
  // entry.
  top_halves_[frame] = std::move(half);
}

void FrameReports::KeepFailedHalf(ReportedFailure half) {
  // When full, the oldest half makes room, so the newest failure can still be paired.
  if (failed_halves_.size() == kMaxFailedWaiting)
    failed_halves_.pop_front();
  failed_halves_.push_back(std::move(half));
}

}  // namespace backend_qt
