// When the kept content of a file picked to save to is put back: only
// into the very file the engine emptied, never into the page's own.

#include <gtest/gtest.h>

#include "cef/backend_qt/page/emptied_file.h"

namespace ravelune_test {
namespace {

using backend_qt::FileSeen;
using backend_qt::IsSwapFileOf;
using backend_qt::KeptContent;
using backend_qt::WhatToDoWithKept;

// Device and kind are fixed, so two results stand for the same file exactly when their inodes
// match.
FileSeen File(uint64_t inode, int64_t size) {
  FileSeen seen;
  seen.regular = true;
  seen.device = 7;
  seen.inode = inode;
  seen.size = size;
  return seen;
}

TEST(EmptiedFileTest, WhatToDoWithTheKeptContent) {
  const FileSeen picked = File(10, 4096);
  // Inode numbers are unique only within one device, so inode 10 on device 8 is another file than
  // the picked one.
  FileSeen elsewhere = File(10, 0);
  elsewhere.device = 8;
  FileSeen folder = File(10, 0);
  folder.regular = false;
  // Identity decides first: another inode, another device or no regular file gives kDrop. For the
  // picked file itself, only size 0 with no write under way gives kPutBack; a size of 12 or 4096,
  // or a page still writing, gives kKeep, so the content stays at hand for a later look.
  const struct {
    const char* what;
    FileSeen now;
    bool writing;
    KeptContent expected;
  } cases[] = {
      {"emptied, no write under way", File(10, 0), false,
       KeptContent::kPutBack},
      {"emptied, the page writing", File(10, 0), true, KeptContent::kKeep},
      {"not emptied yet", File(10, 4096), false, KeptContent::kKeep},
      {"written in place by someone", File(10, 12), false, KeptContent::kKeep},
      {"the page saved an empty file", File(11, 0), false, KeptContent::kDrop},
      {"the page saved its bytes", File(11, 300), false, KeptContent::kDrop},
      {"the same inode on another device", elsewhere, false,
       KeptContent::kDrop},
      {"no regular file there", folder, false, KeptContent::kDrop},
      {"nothing there", FileSeen(), false, KeptContent::kDrop},
  };
  // The loop goes on after a failed row, so the message has to name the row.
  for (const auto& c : cases)
    EXPECT_EQ(WhatToDoWithKept(picked, c.now, c.writing), c.expected) << c.what;
}

// A swap name is the whole file name, then optionally a dot and a number, then ".crswap", with
// nothing before or after. The "a+(b).bin" row holds characters special to regular expressions,
// which must match as themselves.
TEST(EmptiedFileTest, SwapFilesOfAFile) {
  EXPECT_TRUE(IsSwapFileOf("a.bin", "a.bin.crswap"));
  EXPECT_TRUE(IsSwapFileOf("a.bin", "a.bin.1.crswap"));
  EXPECT_TRUE(IsSwapFileOf("a.bin", "a.bin.42.crswap"));
  EXPECT_TRUE(IsSwapFileOf("a+(b).bin", "a+(b).bin.crswap"));
  EXPECT_FALSE(IsSwapFileOf("a.bin", "a.bin"));
  EXPECT_FALSE(IsSwapFileOf("a.bin", "b.bin.crswap"));
  EXPECT_FALSE(IsSwapFileOf("a.bin", "xa.bin.crswap"));
  EXPECT_FALSE(IsSwapFileOf("a.bin", "a.bin.x.crswap"));
  EXPECT_FALSE(IsSwapFileOf("a.bin", "a.bin.crswap.1"));
  EXPECT_FALSE(IsSwapFileOf("a", "abin.crswap"));
}

}  // namespace
}  // namespace ravelune_test
