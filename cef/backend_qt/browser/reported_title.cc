#include "cef/backend_qt/browser/reported_title.h"

#include <QUrl>

namespace backend_qt {

std::optional<QString> ReportedTitle(const QUrl& url, const QString& title) {
  // A source view has none of its own: the engine's text for it is the
  // file's name or the address without its scheme, where Chromium names it
  // by its whole address.
  if (url.scheme() == QLatin1String("view-source"))
    return url.toString(QUrl::FullyEncoded);
  if (title.isEmpty() || !url.toString().contains(title))
    return title;
  return std::nullopt;
}

}  // namespace backend_qt
