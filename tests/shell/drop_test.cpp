// Files dropped on a window of the headless screen: what list they make, and that a drop while a
// modal window has disabled the owner changes nothing.
#include "shell/drop.h"

#include "list/picture_list.h"
#include "shell/shell.h"
#include "shell/statusbar.h"
#include "tests/shell/support/test_windows.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The block a file manager hands over: a DROPFILES header, then the NUL-ended names and a NUL.
HDROP MakeDrop(const std::vector<std::string>& paths) {
  // The 1 is the empty name that closes the list, and each path brings its own NUL: for "a" and
  // "bc" that is the header plus 1 + 2 + 3 bytes.
  size_t bytes = sizeof(DROPFILES) + 1;
  for (const std::string& path : paths) bytes += path.size() + 1;
  // GHND hands back zeroed memory, so the closing NUL is already there and fWide stays 0, which
  // marks the names as single-byte text.
  HGLOBAL memory = GlobalAlloc(GHND, bytes);
  auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
  // An offset from the start of the block, not a pointer: the names begin right behind the header.
  header->pFiles = sizeof(DROPFILES);
  char* at = reinterpret_cast<char*>(header) + sizeof(DROPFILES);
  for (const std::string& path : paths) {
    std::memcpy(at, path.c_str(), path.size() + 1);
    at += path.size() + 1;
  }
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

std::vector<std::string> EntryPaths() {
  std::vector<std::string> paths;
  for (int i = 0; i < pictureList.count; ++i) paths.push_back(EntryPath(pictureList.entries[i]));
  return paths;
}

class Drops : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(RegisterTestClass("DROP_TEST_OWNER", nullptr)); }
  void SetUp() override {
    // The list is global, so it is emptied before and after each test; the disabled-owner test
    // relies on starting without entries.
    ReleaseList();
    pictureList.dirty = false;
    owner = MakeTestWindow("DROP_TEST_OWNER", "owner", WS_OVERLAPPEDWINDOW, 300, 200);
    ASSERT_NE(owner, nullptr);
    MakeDirectory(dir.Join("folder/sub"));
    // Every file holds plain text, so the lists expected below cannot depend on decodable
    // pictures.
    for (const char* name : {"a.bmp", "notes.txt", "folder/b.gif", "folder/sub/c.pcx"})
      WriteTextFile(dir.Join(name), "not a picture inside");
  }
  void TearDown() override {
    DestroyWindow(owner);
    ReleaseList();
    pictureList.dirty = false;
  }
  TempDir dir;
  HWND owner = nullptr;
};

TEST_F(Drops, PicturesAndFoldersMakeTheListFilesNoFormatTakesAreCounted) {
  // The folder is searched to its subfolder: a.bmp, b.gif and c.pcx make the 3 items, and
  // notes.txt is the 1 left out.
  OpenDroppedFiles(owner, MakeDrop({dir.Join("a.bmp"), dir.Join("notes.txt"), dir.Join("folder")}));
  EXPECT_EQ(EntryPaths(), (std::vector<std::string>{dir.Join("a.bmp"), dir.Join("folder/b.gif"),
                                                    dir.Join("folder/sub/c.pcx")}));
  EXPECT_STREQ(statusPanes[0].text, "Created list with 3 items; 1 file left out.");
  EXPECT_STREQ(lastDirectory, dir.path.c_str());
}

TEST_F(Drops, NothingBeforeTheOwnerIsEnabledAgain) {
  EnableWindow(owner, FALSE);
  OpenDroppedFiles(owner, MakeDrop({dir.Join("a.bmp"), dir.Join("folder")}));
  EXPECT_EQ(pictureList.entries, nullptr);
  EnableWindow(owner, TRUE);
  // A new block is built for the second drop instead of handing over the first one again.
  OpenDroppedFiles(owner, MakeDrop({dir.Join("a.bmp"), dir.Join("folder")}));
  EXPECT_EQ(pictureList.count, 3);
}

}  // namespace
