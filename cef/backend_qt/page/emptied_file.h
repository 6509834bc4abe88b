#ifndef CEF_BACKEND_QT_PAGE_EMPTIED_FILE_H_
#define CEF_BACKEND_QT_PAGE_EMPTIED_FILE_H_

#include <QString>

#include <cstdint>

namespace backend_qt {

// What a look at a file showed: whether a regular file was there, which
// one (device and inode) and how large.
struct FileSeen {
  bool regular = false;
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
};

// What to do with the content kept of a file the user chose to save to,
// which the engine empties in place before the page writes.
enum class KeptContent {
  kKeep,     // The page may still write it.
  kPutBack,  // The page's write did not replace it: it is still emptied.
  kDrop,     // Another file is there: the page's, or the user's.
};

// Decides from the file |picked| as seen when the user picked it and the
// file |now| at the picked path, while the page is |writing| (its swap file
// is there) or not. A page that saves, even an empty file, moves its swap
// file over the picked one, so only the very file that was picked, empty,
// is put back; the page's own file is never written.
KeptContent WhatToDoWithKept(const FileSeen& picked,
                             const FileSeen& now,
                             bool writing);

// Whether |name| is a swap file the engine writes the file |file_name|
// through: "NAME.crswap", or "NAME.N.crswap" when that one was taken.
bool IsSwapFileOf(const QString& file_name, const QString& name);

}  // namespace backend_qt

#endif  // CEF_BACKEND_QT_PAGE_EMPTIED_FILE_H_
