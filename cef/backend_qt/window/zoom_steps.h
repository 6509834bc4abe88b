#ifndef CEF_BACKEND_QT_WINDOW_ZOOM_STEPS_H_
#define CEF_BACKEND_QT_WINDOW_ZOOM_STEPS_H_

namespace backend_qt {

// Chromium's zoom levels, from 25 % to 500 %: the zoom keys go from
// |factor| to the next level up or down, also from a factor between levels
// (Ctrl+wheel's), and stay at the ends.
double ZoomStepIn(double factor);
double ZoomStepOut(double factor);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_WINDOW_ZOOM_STEPS_H_
