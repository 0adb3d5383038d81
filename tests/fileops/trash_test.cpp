// The trash: the file renamed into TRASH/files, its record in TRASH/info in the format of the
// freedesktop.org trash, the trash of another file system at its top, and the way back.
#include "platform/kernel/trash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "fileops/file_ops.h"
#include "tests/support/files.h"

namespace {

// Points XDG_DATA_HOME at a folder of the test's own for the object's life.
struct ScopedDataHome {
  explicit ScopedDataHome(const std::string& path) {
    const char* old = std::getenv("XDG_DATA_HOME");
    had = old != nullptr;
    // Copied into a string at once, because the text getenv points at may be changed by the setenv
    // that follows.
    if (had) previous = old;
    setenv("XDG_DATA_HOME", path.c_str(), 1);
  }
  ~ScopedDataHome() {
    // A variable that was not set before is removed again rather than left empty, so later tests
    // see the environment as it was.
    if (had)
      setenv("XDG_DATA_HOME", previous.c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
  }
  bool had;
  std::string previous;
};

// The whole record has to match: header, path and date in this order, with nothing after the last
// newline. The one capture is the path, still percent-encoded. The date is checked for its shape
// alone, since its value changes from run to run.
const std::regex kInfo(
    "\\[Trash Info\\]\nPath=([^\n]*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");

// A record that does not match comes back as its own text behind a prefix, so the caller's
// comparison fails and shows what the file held.
std::string PathOfInfo(const std::string& info) {
  std::smatch match;
  std::string text = ReadTextFile(info);
  return std::regex_match(text, match, kInfo) ? match[1].str() : "bad record: " + text;
}

TEST(TrashTest, HomeTrashHoldsTheFileAndItsRecord) {
  TempDir dir;
  ScopedDataHome home(dir.Join("data"));
  std::string folder = dir.Join("my pics%");
  MakeDirectory(folder);
  // The cases share one trash and run in order. The second makes a new "a b.jpg" while the first
  // still lies in the trash, so its entry must become "a b.2.jpg", with the number before the
  // extension.
  struct Case {
    const char* name;
    const char* entry;  // its name in the trash
  } cases[] = {{"a b.jpg", "a b.jpg"}, {"a b.jpg", "a b.2.jpg"}, {"noext", "noext"}};
  // The space has to be written as %20 and the percent sign itself as %25. dir.path goes in as it
  // stands, so this counts on a temporary path with nothing to encode.
  std::string encodedFolder = dir.path + "/my%20pics%25";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    std::string path = folder + "/" + c.name;
    ASSERT_TRUE(WriteTextFile(path, std::string("bytes of ") + c.entry));
    TrashedFile record;
    ASSERT_TRUE(MoveToTrash(path.c_str(), &record));
    std::string trash = dir.Join("data/Trash");
    EXPECT_EQ(record.file, trash + "/files/" + c.entry);
    EXPECT_EQ(record.info, trash + "/info/" + c.entry + ".trashinfo");
    EXPECT_EQ(ReadTextFile(record.file), std::string("bytes of ") + c.entry);
    // The record keeps the name the file had in its folder, not its entry name: the second case is
    // stored as "a b.2.jpg", but its path still ends in "a%20b.jpg".
    std::string encodedName = c.name == std::string("a b.jpg") ? "a%20b.jpg" : c.name;
    EXPECT_EQ(PathOfInfo(record.info), encodedFolder + "/" + encodedName);
    EXPECT_NE(access(path.c_str(), F_OK), 0);
  }
}

TEST(TrashTest, DeleteAndUndoRestoreTheFiles) {
  TempDir dir;
  ScopedDataHome home(dir.Join("data"));
  ASSERT_TRUE(WriteTextFile(dir.Join("p/a.gif"), "a"));
  ASSERT_TRUE(WriteTextFile(dir.Join("p/b.gif"), "b"));
  FileOpRun run =
      RunFileOp(FileOpKind::kDelete, {dir.Join("p/a.gif"), dir.Join("p/b.gif")}, nullptr, {});
  EXPECT_EQ(FileOpSummary(run), "2 sent to the trash.");
  EXPECT_EQ(ReadTextFile(dir.Join("data/Trash/files/b.gif")), "b");
  // A new b.gif takes the old one's place before the undo, so one restore can succeed and the
  // other must be refused with both versions of b kept.
  ASSERT_TRUE(WriteTextFile(dir.Join("p/b.gif"), "another b"));
  UndoOutcome undo = UndoFileOp(run);
  EXPECT_EQ(undo.summary,
            "1 restored from the trash, 1 not undone: b.gif (a file of that name is in the way).");
  EXPECT_EQ(ReadTextFile(dir.Join("p/a.gif")), "a");
  EXPECT_EQ(ReadTextFile(dir.Join("p/b.gif")), "another b");
  // A restore has to take the record away together with the file, or the trash would list an entry
  // with no bytes behind it.
  EXPECT_NE(access(dir.Join("data/Trash/info/a.gif.trashinfo").c_str(), F_OK), 0);
  EXPECT_EQ(ReadTextFile(dir.Join("data/Trash/files/b.gif")), "b");
}

TEST(TrashTest, AFileOnAnotherFileSystemGoesToTheTrashAtItsTop) {
  TempDir dir;
  ScopedDataHome home(dir.Join("data"));
  std::string top = dir.Join("mnt");
  MakeDirectory(top);
  if (geteuid() != 0 || RunCommand("mount -t tmpfs tmpfs " + ShellQuote(top) + " 2>/dev/null") != 0)
    GTEST_SKIP() << "a second file system needs a tmpfs mount, which only root may make";
  ASSERT_TRUE(WriteTextFile(top + "/sub/c d.pcx", "c"));
  TrashedFile record;
  BOOL trashed = MoveToTrash((top + "/sub/c d.pcx").c_str(), &record);
  std::string trash = top + "/.Trash-" + std::to_string(geteuid());
  std::string info = PathOfInfo(trash + "/info/c d.pcx.trashinfo");
  std::string bytes = ReadTextFile(trash + "/files/c d.pcx");
  BOOL restored = RestoreFromTrash(record);
  std::string back = ReadTextFile(top + "/sub/c d.pcx");
  // The results are already held in variables, as the files vanish with the tmpfs. Checking them
  // after the unmount means a failed check cannot leave it mounted.
  RunCommand("umount " + ShellQuote(top));
  EXPECT_TRUE(trashed);
  EXPECT_EQ(info, "sub/c%20d.pcx");  // relative to the top of its file system
  EXPECT_EQ(bytes, "c");
  EXPECT_TRUE(restored);
  EXPECT_EQ(back, "c");
}

TEST(TrashTest, WithoutATrashNothingIsDeleted) {
  TempDir dir;
  ScopedDataHome home(dir.Join("data"));
  std::string top = dir.Join("mnt");
  MakeDirectory(top);
  // The top of a second file system that may not be written: no .Trash-UID can be made there.
  if (geteuid() != 0 || RunCommand("mount -t tmpfs tmpfs " + ShellQuote(top) + " 2>/dev/null") != 0)
    GTEST_SKIP() << "a second file system needs a tmpfs mount, which only root may make";
  ASSERT_TRUE(WriteTextFile(top + "/e.bmp", "e"));
  // Made read-only after the file is written. Permission bits would not do here, since the test
  // runs as root and root passes over them.
  RunCommand("mount -o remount,ro " + ShellQuote(top));
  FileOpRun run = RunFileOp(FileOpKind::kDelete, {top + "/e.bmp"}, nullptr, {});
  std::string kept = ReadTextFile(top + "/e.bmp");
  RunCommand("umount " + ShellQuote(top));
  EXPECT_EQ(FileOpSummary(run), "0 sent to the trash, 1 failed: e.bmp (no trash can take it).");
  EXPECT_EQ(kept, "e");
}

}  // namespace
