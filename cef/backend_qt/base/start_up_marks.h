#ifndef CEF_BACKEND_QT_BASE_START_UP_MARKS_H_
#define CEF_BACKEND_QT_BASE_START_UP_MARKS_H_

#include <string_view>

namespace backend_qt {

// Notes a moment of start-up or of a new window for the bench, which reads
// where the time goes from these. Only with RAVELUNE_START_UP_MARKS set in
// the environment; otherwise it costs one test of a flag. A mark is a line
// on standard error: "ravelune-mark <CLOCK_MONOTONIC seconds> <pid>
// <moment>", comparable across processes.
void MarkMoment(std::string_view moment);

// A moment of browser |browser_id|, marked as "browser <id> <moment>".
void MarkBrowserMoment(int browser_id, std::string_view moment);

// Whether marks are printed; a caller that must build a mark's text asks
// first.
bool MarksWanted();

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_BASE_START_UP_MARKS_H_
