#include "page/picked_files.h"

#include <QDir>

namespace backend_qt {

namespace {

// The same path however it was spelled (trailing slashes, "." and "..").
QString Normal(const QString& path) {
  return QDir::cleanPath(path);
}

bool IsAtOrBelow(const QString& path, const QString& folder) {
  return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/'))
                                               ? folder
                                               : folder + QLatin1Char('/'));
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

bool IsSensitivePath(const QString& path, const QString& home) {
  const QString wanted = Normal(path);
  const QString home_folder = Normal(home);
  if (wanted == QLatin1String("/") || wanted == home_folder)
    return true;
  static const char* const kSystemFolders[] = {
      "/bin",    "/boot", "/dev", "/etc",  "/lib", "/lib32", "/lib64",
      "/libx32", "/proc", "/run", "/sbin", "/sys", "/usr",   "/var"};
  for (const char* folder : kSystemFolders) {
    if (IsAtOrBelow(wanted, QLatin1String(folder)))
      return true;
  }
  static const char* const kKeyFolders[] = {".ssh", ".gnupg"};
  for (const char* folder : kKeyFolders) {
    if (IsAtOrBelow(wanted,
                    home_folder + QLatin1Char('/') + QLatin1String(folder)))
      return true;
  }
  return false;
}

}  // namespace backend_qt
