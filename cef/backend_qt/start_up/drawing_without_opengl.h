#ifndef CEF_BACKEND_QT_START_UP_DRAWING_WITHOUT_OPENGL_H_
#define CEF_BACKEND_QT_START_UP_DRAWING_WITHOUT_OPENGL_H_

namespace backend_qt {

// Keeps Qt from loading OpenGL at all, for a run whose windows and pages
// are drawn in software: the engine then asks no driver what the GPU is,
// which on newer engines costs more than the rest of the start. Qt and the
// engine say on stderr that they found no OpenGL; those lines, and only
// those, are dropped. Call before the Qt application is made. A choice the
// user made in QT_XCB_GL_INTEGRATION stays.
void DrawWithoutOpenGL();

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_START_UP_DRAWING_WITHOUT_OPENGL_H_
