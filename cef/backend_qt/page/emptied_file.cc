/*
 * Decides by file identity, size and name alone, without touching the disk, what becomes of kept
 * content.
 */
#include "cef/backend_qt/page/emptied_file.h"

#include <QRegularExpression>

namespace backend_qt {

KeptContent WhatToDoWithKept(const FileSeen& picked,
                             const FileSeen& now,
                             bool writing) {
  if (!now.regular || now.device != picked.device || now.inode != picked.inode)
    return KeptContent::kDrop;
  if (writing || now.size != 0)
    return KeptContent::kKeep;
  return KeptContent::kPutBack;
}

bool IsSwapFileOf(const QString& file_name, const QString& name) {
  // Escaping keeps the name's dots literal: for "a.txt", "a.txt.2.crswap" matches,
  // "a.txt.x.crswap" and "a-txt.crswap" do not.
  const QRegularExpression swap(
      QStringLiteral("\\A%1(\\.[0-9]+)?\\.crswap\\z")
          .arg(QRegularExpression::escape(file_name)));
  return swap.match(name).hasMatch();
}

}  // namespace backend_qt
