#ifndef CEF_BACKEND_QT_PAGE_FRAME_REPORTS_H_
#define CEF_BACKEND_QT_PAGE_FRAME_REPORTS_H_

#include <QString>

#include <deque>
#include <map>
#include <optional>

namespace backend_qt {

// A failed sub-frame as the runtime's frame scripts told it.
struct ReportedFailure {
  // The top document's name for the frame, the same each time it fails.
  QString frame;
  // The failed document's own: |token| is known to the page around it,
  // |key| only to the runtime.
  QString token;
  QString key;
  QString error_name;
  QString url;
};

// Reads the console messages of the runtime's frame scripts. Each one
// starts with |secret|, which only the runtime's own script world holds,
// and a failure comes in two halves named by the same token: the failed
// frame's (what failed) and the top frame's (which frame posted that token
// first). A page can post any token to the top frame, so a top half alone
// means nothing.
class FrameReports {
 public:
  explicit FrameReports(const QString& secret);

  // False when |message| is not the runtime's. Otherwise the message is
  // taken, and |failure| holds a failure once both its halves are in.
  bool Take(const QString& message, std::optional<ReportedFailure>* failure);

 private:
  void KeepTopHalf(ReportedFailure half);
  void KeepFailedHalf(ReportedFailure half);

  const QString prefix_;
  std::deque<ReportedFailure> failed_halves_;
  // By frame, of the top document |top_document_| only.
  std::map<QString, ReportedFailure> top_halves_;
  QString top_document_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_FRAME_REPORTS_H_
