#ifndef CEF_BACKEND_QT_PAGE_SUB_FRAME_FAILURES_H_
#define CEF_BACKEND_QT_PAGE_SUB_FRAME_FAILURES_H_

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

#include "cef/core/browser_events.h"

class QWebEnginePage;

namespace backend_qt {

class FailedFrames;

// Finds the sub-frames of one page whose load failed, reports each once to
// |events|, and shows documents in place of theirs. The engine reports
// loads of the main frame only, so this works from what each frame shows:
// the engine's own error document, which the page's settings leave on and
// which is hidden here until the client's page takes its place. Every
// script it runs is in the runtime's own world.
class SubFrameFailures : public QObject {
 public:
  // |page| owns this object.
  SubFrameFailures(QWebEnginePage* page, cef_core::BrowserEvents& events);
  ~SubFrameFailures() override;

  // True when |message| is the runtime's own frame script's, which is
  // then taken; such a message is nobody else's to see.
  bool TakeCheckRequest(const QString& message);

  // Replaces the document of sub-frame |frame_id| with |html|. Its address
  // stays what the engine gives it.
  void ShowDocument(int64_t frame_id, const QString& html);

 private:
  std::unique_ptr<FailedFrames> frames_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_SUB_FRAME_FAILURES_H_
