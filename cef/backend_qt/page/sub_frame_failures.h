#ifndef CEF_BACKEND_QT_PAGE_SUB_FRAME_FAILURES_H_
#define CEF_BACKEND_QT_PAGE_SUB_FRAME_FAILURES_H_

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>

#include "cef/core/browser_events.h"

class QWebEnginePage;

namespace backend_qt {

// Finds the sub-frames of one page whose load failed, reports each once to
// |events|, and shows documents in place of theirs. The engine reports
// loads of the main frame only, so this works from what each frame shows;
// where the engine gives no way into a frame, it finds nothing.
class SubFrameFailures : public QObject {
 public:
  // |page| owns this object.
  SubFrameFailures(QWebEnginePage* page, cef_core::BrowserEvents& events);
  ~SubFrameFailures() override;

  // Whether failed loads must be shown as the engine's own error document,
  // which is how a failed sub-frame is told from an empty one.
  static bool WantsEngineErrorPages();

  // True when |message| is the runtime's own frame script asking for a
  // check, which then runs; such a message is nobody else's to see.
  bool TakeCheckRequest(const QString& message);

  // Replaces the document of sub-frame |frame_id| with |html|. Its address
  // stays what the engine gives it.
  void ShowDocument(int64_t frame_id, const QString& html);

 private:
  // What the engine's own unit keeps; nothing where it finds nothing.
  struct State;

  const std::unique_ptr<State> state_;
};

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_SUB_FRAME_FAILURES_H_
