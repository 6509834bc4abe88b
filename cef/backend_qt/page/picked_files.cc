/*
 * Keeps a list of normalized picks that Add only appends to, and answers each query by scanning it
 * for an equal path.
 */
#include "cef/backend_qt/page/picked_files.h"

#include <QDir>

namespace backend_qt {

namespace {

// The same path however it was spelled (trailing slashes, "." and "..").
QString Normal(const QString& path) {
  return QDir::cleanPath(path);
}

}  // namespace

void PickedFiles::Add(Kind kind, const QStringList& paths) {
  for (const QString& path : paths)
    picks_.push_back({kind, Normal(path)});
}

PickedFiles::Grant PickedFiles::ForFile(const QString& path) const {
  Grant grant;
  const QString wanted = Normal(path);
  for (const Pick& pick : picks_) {
    if (pick.path != wanted || pick.kind == Kind::kFolder)
      continue;
    grant.read = true;
    // Picks of one path add up: opened and also saved gives read and write, in whichever order
    // they came. No match leaves both false.
    grant.write = grant.write || pick.kind == Kind::kSaved;
  }
  return grant;
}

bool PickedFiles::IsChosenFolder(const QString& path) const {
  const QString wanted = Normal(path);
  for (const Pick& pick : picks_) {
    if (pick.kind == Kind::kFolder && pick.path == wanted)
      return true;
  }
  return false;
}

}  // namespace backend_qt
