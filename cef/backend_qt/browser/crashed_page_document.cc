#include "cef/backend_qt/browser/crashed_page_document.h"

#include <QUrl>

namespace backend_qt {

namespace {

// In the style of the client's load-error page.
constexpr char kDocument[] =
    "<html><body bgcolor=\"white\"><h2>This page's process ended "
    "unexpectedly; Reload (F5) shows it again.</h2></body></html>";

}  // namespace

QString CrashedPageDocument() {
  return QString::fromUtf8(kDocument);
}

bool IsCrashedPageAddress(const QUrl& url) {
  if (url.scheme() != QLatin1String("data"))
    return false;
  // A data: address is its type, a comma and its content.
  const QString path = url.path(QUrl::FullyDecoded);
  const int comma = path.indexOf(QLatin1Char(','));
  return comma >= 0 && path.mid(comma + 1) == CrashedPageDocument();
}

}  // namespace backend_qt
