/*
 * Builds the widget as a parentless pop-up, with no behaviour added here.
 */
#include "cef/backend_qt/browser/unhandled_keys.h"

namespace backend_qt {

UnhandledKeys::UnhandledKeys() : QWidget(nullptr, Qt::Popup) {}

}  // namespace backend_qt
