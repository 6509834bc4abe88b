#ifndef CEF_BACKEND_QT_PAGE_SUB_FRAME_REPORTS_H_
#define CEF_BACKEND_QT_PAGE_SUB_FRAME_REPORTS_H_

#include <QString>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "cef/core/load_failure.h"

namespace backend_qt {

// A new number for a sub-frame: above every browser's id, and never the
// same twice in a run, across all pages.
int64_t NextFrameId();

// The numbers of one page's sub-frames, each frame as the engine's |Frame|
// names it; a frame keeps its number for as long as it is known.
template <typename Frame>
class FrameNumbers {
 public:
  // |frame|'s number, a new one the first time.
  int64_t NumberOf(const Frame& frame) {
    auto known = std::find_if(
        numbers_.begin(), numbers_.end(),
        [&frame](const auto& entry) { return entry.first == frame; });
    if (known == numbers_.end())
      known = numbers_.insert(numbers_.end(), {frame, NextFrameId()});
    return known->second;
  }

  // The frame numbered |id|, or null.
  const Frame* FrameNumbered(int64_t id) const {
    for (const auto& [frame, number] : numbers_) {
      if (number == id)
        return &frame;
    }
    return nullptr;
  }

  // Forgets every frame for which |gone| is true.
  template <typename Gone>
  void Forget(Gone gone) {
    numbers_.erase(std::remove_if(numbers_.begin(), numbers_.end(),
                                  [&gone](const auto& entry) {
                                    return gone(entry.first);
                                  }),
                   numbers_.end());
  }

 private:
  std::vector<std::pair<Frame, int64_t>> numbers_;
};

// The failed load of sub-frame |frame_id|, whose address |url| failed with
// the engine's |error_name| ("ERR_..."), as the core takes it.
cef_core::LoadFailure SubFrameLoadFailure(int64_t frame_id,
                                          const QString& url,
                                          const QString& error_name);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_SUB_FRAME_REPORTS_H_
