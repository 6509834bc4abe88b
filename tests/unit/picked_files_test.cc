// What a page's file-system handles may reach: only what the user picked
// in its dialogs, as picked.

#include <gtest/gtest.h>

#include "cef/backend_qt/page/picked_files.h"

namespace ravelune_test {
namespace {

using backend_qt::PickedFiles;

// Files picked for opening may be read but not written, while a file picked for saving may be both
// read and written. The last path reduces to /data/out.txt once its dot segments are resolved, so
// it gets the same grant.
TEST(PickedFilesTest, AFileIsGrantedAsItWasPicked) {
  PickedFiles picked;
  picked.Add(PickedFiles::Kind::kOpened, {"/data/a.txt", "/data/b.txt"});
  picked.Add(PickedFiles::Kind::kSaved, {"/data/out.txt"});
  EXPECT_TRUE(picked.ForFile("/data/a.txt").read);
  EXPECT_FALSE(picked.ForFile("/data/a.txt").write);
  EXPECT_TRUE(picked.ForFile("/data/b.txt").read);
  EXPECT_TRUE(picked.ForFile("/data/out.txt").read);
  EXPECT_TRUE(picked.ForFile("/data/out.txt").write);
  // However the path is spelled.
  EXPECT_TRUE(picked.ForFile("/data/./x/../out.txt").write);
}

TEST(PickedFilesTest, NothingElseIsGranted) {
  PickedFiles picked;
  picked.Add(PickedFiles::Kind::kOpened, {"/data/a.txt"});
  picked.Add(PickedFiles::Kind::kFolder, {"/data/folder"});
  // Each path is a near miss: a longer name, another letter case, a parent, the picked folder
  // itself, a file inside it, a path below a file, and the empty path. Picking a folder gives no
  // file grant.
  for (const char* path :
       {"/data/a.txt.crswap", "/data/A.txt", "/data", "/data/folder",
        "/data/folder/inside.txt", "/data/a.txt/x", ""}) {
    const PickedFiles::Grant grant = picked.ForFile(path);
    EXPECT_FALSE(grant.read || grant.write) << path;
  }
  // A trailing slash makes no difference, but a parent, a child or a picked file does not count as
  // the folder.
  EXPECT_TRUE(picked.IsChosenFolder("/data/folder/"));
  EXPECT_FALSE(picked.IsChosenFolder("/data"));
  EXPECT_FALSE(picked.IsChosenFolder("/data/folder/inside"));
  EXPECT_FALSE(picked.IsChosenFolder("/data/a.txt"));
}

}  // namespace
}  // namespace ravelune_test
