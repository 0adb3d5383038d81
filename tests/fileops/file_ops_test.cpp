// Copy, move and trash of picture files: what is where afterwards, byte for byte, for each answer
// to a name clash, across file systems, for missing and read-only sources, and their undo.
#include "fileops/file_ops.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <map>

#include "tests/support/files.h"

namespace {

struct Answers {
  std::vector<ClashAnswer> answers;  // one per question, the last one for all
  bool forAll = false;
  int asked = 0;
};

// The context is the Answers that HandlersFor stored. The question number is capped at the last
// index, so with one answer questions 0, 1 and 2 all get entry 0. The list must hold at least one
// answer, since the cap is its size minus one.
ClashAnswer Ask(void* context, const char*, const char*, bool* forAll) {
  auto* answers = static_cast<Answers*>(context);
  ClashAnswer answer =
      answers->answers[std::min<size_t>(answers->asked, answers->answers.size() - 1)];
  ++answers->asked;
  *forAll = answers->forAll;
  return answer;
}

// Only the address is stored, so the Answers must outlive the run that uses these handlers; the
// tests keep both as locals of one scope.
FileOpHandlers HandlersFor(Answers* answers) {
  FileOpHandlers handlers;
  handlers.clash = Ask;
  handlers.context = answers;
  return handlers;
}

// Every file under a folder (names relative to it) with its bytes.
std::map<std::string, std::string> Contents(const std::string& folder) {
  std::map<std::string, std::string> found;
  int status = 0;
  // The cd makes find print names relative to the folder, each as "./name", so expected maps need
  // no temporary paths.
  std::string list =
      CaptureCommand("cd " + ShellQuote(folder) + " && find . -type f | sort", &status);
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find('\n', start);
    // For "./a.bmp" and its newline, start is 0 and end is 7: substr(2, 5) drops the "./" and
    // gives "a.bmp". The loop relies on a newline after each name, the last included.
    std::string name = list.substr(start + 2, end - start - 2);
    found[name] = ReadTextFile(folder + "/" + name);
    start = end + 1;
  }
  return found;
}

using Files = std::map<std::string, std::string>;

class FileOpsTest : public ::testing::Test {
 protected:
  // Leaves one clash, b.gif, with different bytes on each side, while a.bmp has a free name in the
  // target. Tests that loop call this again to put these three files back; it does not delete
  // extra files that a run left.
  void SetUp() override {
    from = dir.Join("from");
    to = dir.Join("to");
    MakeDirectory(from);
    MakeDirectory(to);
    ASSERT_TRUE(WriteTextFile(from + "/a.bmp", "picture a"));
    ASSERT_TRUE(WriteTextFile(from + "/b.gif", "picture b"));
    ASSERT_TRUE(WriteTextFile(to + "/b.gif", "old b"));
  }
  // The order matters: a.bmp is handled before the question about b.gif comes up, which is why a
  // cancel still counts "1 copied".
  std::vector<std::string> Both() const { return {from + "/a.bmp", from + "/b.gif"}; }
  TempDir dir;
  std::string from, to;
};

TEST_F(FileOpsTest, ClashesAnsweredEachWay) {
  struct Case {
    FileOpKind kind;
    ClashAnswer answer;
    Files from, to;
    const char* summary;
  } cases[] = {
      {FileOpKind::kCopy,
       ClashAnswer::kReplace,
       {{"a.bmp", "picture a"}, {"b.gif", "picture b"}},
       {{"a.bmp", "picture a"}, {"b.gif", "picture b"}},
       "2 copied."},
      {FileOpKind::kCopy,
       ClashAnswer::kSkip,
       {{"a.bmp", "picture a"}, {"b.gif", "picture b"}},
       {{"a.bmp", "picture a"}, {"b.gif", "old b"}},
       "1 copied, 1 skipped."},
      {FileOpKind::kCopy,
       ClashAnswer::kKeepBoth,
       {{"a.bmp", "picture a"}, {"b.gif", "picture b"}},
       {{"a.bmp", "picture a"}, {"b.gif", "old b"}, {"b (2).gif", "picture b"}},
       "2 copied."},
      {FileOpKind::kCopy,
       ClashAnswer::kCancel,
       {{"a.bmp", "picture a"}, {"b.gif", "picture b"}},
       {{"a.bmp", "picture a"}, {"b.gif", "old b"}},
       "1 copied, 1 not started (cancelled)."},
      {FileOpKind::kMove,
       ClashAnswer::kReplace,
       {},
       {{"a.bmp", "picture a"}, {"b.gif", "picture b"}},
       "2 moved."},
      {FileOpKind::kMove,
       ClashAnswer::kSkip,
       {{"b.gif", "picture b"}},
       {{"a.bmp", "picture a"}, {"b.gif", "old b"}},
       "1 moved, 1 skipped."},
      {FileOpKind::kMove,
       ClashAnswer::kKeepBoth,
       {},
       {{"a.bmp", "picture a"}, {"b.gif", "old b"}, {"b (2).gif", "picture b"}},
       "2 moved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.summary);
    SetUp();
    // Removes what the previous case added to the target. A leftover a.bmp would be a second clash
    // and asked would be 2; a leftover "b (2).gif" would show up in the folder compared below.
    RunCommand("rm -rf " + ShellQuote(to) + "/b\\ \\(2\\).gif " + ShellQuote(to) + "/a.bmp");
    ASSERT_TRUE(WriteTextFile(from + "/a.bmp", "picture a"));
    ASSERT_TRUE(WriteTextFile(from + "/b.gif", "picture b"));
    Answers answers{{c.answer}};
    FileOpRun run = RunFileOp(c.kind, Both(), to.c_str(), HandlersFor(&answers));
    EXPECT_EQ(FileOpSummary(run), c.summary);
    EXPECT_EQ(answers.asked, 1);
    EXPECT_EQ(Contents(from), c.from);
    EXPECT_EQ(Contents(to), c.to);
  }
}

// Both names clash here, so without forAll there would be two questions; the reply to a.bmp has to
// carry over to b.gif.
TEST_F(FileOpsTest, OneAnswerForAllIsAskedOnce) {
  ASSERT_TRUE(WriteTextFile(to + "/a.bmp", "old a"));
  Answers answers{{ClashAnswer::kKeepBoth}, true};
  FileOpRun run = RunFileOp(FileOpKind::kCopy, Both(), to.c_str(), HandlersFor(&answers));
  EXPECT_EQ(answers.asked, 1);
  EXPECT_EQ(Contents(to), (Files{{"a.bmp", "old a"},
                                 {"a (2).bmp", "picture a"},
                                 {"b.gif", "old b"},
                                 {"b (2).gif", "picture b"}}));
  // The item records the name finally written, not the one that clashed.
  EXPECT_EQ(run.items[1].target, to + "/b (2).gif");
}

TEST_F(FileOpsTest, FailuresAreNamedAndTheRestDone) {
  // Three sources fail for different reasons with the one good file among them, so the run has to
  // continue past a failure both before and after a.bmp. None reaches a clash question, so empty
  // handlers are enough.
  std::vector<std::string> sources = {from + "/gone.jpg", from + "/a.bmp", to + "/b.gif", from};
  FileOpRun run = RunFileOp(FileOpKind::kMove, sources, to.c_str(), {});
  EXPECT_EQ(FileOpSummary(run),
            "1 moved, 3 failed: gone.jpg (not found), b.gif (already in that folder), from (a "
            "folder, not a picture file).");
  EXPECT_EQ(Contents(to), (Files{{"a.bmp", "picture a"}, {"b.gif", "old b"}}));
  // The move above already took a.bmp away, yet the expected summary speaks only of the missing
  // target folder, not of a missing source.
  run = RunFileOp(FileOpKind::kCopy, Both(), dir.Join("nowhere").c_str(), {});
  EXPECT_EQ(FileOpSummary(run),
            "Nothing done: the folder " + dir.Join("nowhere") + " does not exist.");
  EXPECT_EQ(Contents(from), (Files{{"b.gif", "picture b"}}));
}

TEST_F(FileOpsTest, UndoTakesEachOperationBack) {
  for (FileOpKind kind : {FileOpKind::kCopy, FileOpKind::kMove}) {
    SetUp();
    // Keeping both means nothing in the target is overwritten, so undoing either kind must give
    // back exactly the files SetUp made.
    Answers answers{{ClashAnswer::kKeepBoth}};
    FileOpRun run = RunFileOp(kind, Both(), to.c_str(), HandlersFor(&answers));
    UndoOutcome undo = UndoFileOp(run);
    EXPECT_EQ(undo.undone, 2);
    EXPECT_EQ(Contents(from), (Files{{"a.bmp", "picture a"}, {"b.gif", "picture b"}}));
    EXPECT_EQ(Contents(to), (Files{{"b.gif", "old b"}}));
  }
}

TEST_F(FileOpsTest, UndoLeavesWhatChangedSince) {
  FileOpRun copy = RunFileOp(FileOpKind::kCopy, {from + "/a.bmp"}, to.c_str(), {});
  ASSERT_TRUE(WriteTextFile(to + "/a.bmp", "edited since"));
  EXPECT_EQ(
      UndoFileOp(copy).summary,
      "0 copies removed, 1 not undone: a.bmp (the copy is no longer the same as its source).");
  EXPECT_EQ(ReadTextFile(to + "/a.bmp"), "edited since");

  // The edited a.bmp is still in the target, so this move meets two clashes, and the single
  // replace answer serves both.
  Answers replace{{ClashAnswer::kReplace}};
  FileOpRun move = RunFileOp(FileOpKind::kMove, Both(), to.c_str(), HandlersFor(&replace));
  // A new file now occupies the old place of a.bmp. Undo must not overwrite it, but must still
  // bring b.gif back.
  ASSERT_TRUE(WriteTextFile(from + "/a.bmp", "a new a"));
  EXPECT_EQ(UndoFileOp(move).summary,
            "1 moved back, 1 not undone: a.bmp (a file is in its old place).");
  EXPECT_EQ(Contents(from), (Files{{"a.bmp", "a new a"}, {"b.gif", "picture b"}}));
}

// A second file system: a small tmpfs mounted for the test (as root), else /dev/shm where it is
// one; none: the case is skipped.
struct OtherFileSystem {
  // Declare it after the TempDir it is given: locals are destroyed in reverse order, so the mount
  // is released while the folder holding it still exists. An empty path afterwards means no second
  // file system was found.
  explicit OtherFileSystem(const TempDir& near, const char* size = "1m") {
    std::string mount = near.Join("mnt");
    MakeDirectory(mount);
    if (geteuid() == 0 && RunCommand("mount -t tmpfs -o size=" + std::string(size) + " tmpfs " +
                                     ShellQuote(mount) + " 2>/dev/null") == 0) {
      mounted = mount;
      path = mount;
      return;
    }
    struct stat a, b;
    // The device numbers must differ, or a plain rename would work and the cross-device path would
    // go untested.
    if (stat(near.path.c_str(), &a) == 0 && stat("/dev/shm", &b) == 0 && a.st_dev != b.st_dev &&
        access("/dev/shm", W_OK) == 0) {
      char name[] = "/dev/shm/fileops.XXXXXX";
      // Recording the folder in own marks it for removal by the destructor; /dev/shm itself is
      // never put there.
      if (mkdtemp(name) != nullptr) path = name, own = path;
    }
  }
  ~OtherFileSystem() {
    if (!mounted.empty()) RunCommand("umount " + ShellQuote(mounted));
    if (!own.empty()) RunCommand("rm -rf " + ShellQuote(own));
  }
  std::string path, mounted, own;
};

// A rename cannot cross file systems, so the bytes must be copied and the source removed, and undo
// has to do the same in the other direction.
TEST_F(FileOpsTest, MoveAcrossFileSystemsCopiesThenRemoves) {
  OtherFileSystem other(dir);
  if (other.path.empty()) GTEST_SKIP() << "no second file system (no tmpfs mount, no /dev/shm)";
  Answers answers{{ClashAnswer::kReplace}};
  FileOpRun run = RunFileOp(FileOpKind::kMove, Both(), other.path.c_str(), HandlersFor(&answers));
  EXPECT_EQ(FileOpSummary(run), "2 moved.");
  EXPECT_TRUE(run.items[0].acrossDevices);
  EXPECT_EQ(Contents(from), Files{});
  EXPECT_EQ(Contents(other.path), (Files{{"a.bmp", "picture a"}, {"b.gif", "picture b"}}));
  UndoOutcome undo = UndoFileOp(run);
  EXPECT_EQ(undo.summary, "2 moved back.");
  EXPECT_EQ(Contents(from), (Files{{"a.bmp", "picture a"}, {"b.gif", "picture b"}}));
  EXPECT_EQ(Contents(other.path), Files{});
}

TEST_F(FileOpsTest, ReadOnlySourceAcrossFileSystemsStaysWhereItWas) {
  OtherFileSystem other(dir);
  if (other.path.empty()) GTEST_SKIP() << "no second file system (no tmpfs mount, no /dev/shm)";
  // Mode 0444 prevents neither reading the file nor unlinking it, which depends on the folder's
  // permissions. The expected refusal therefore has to come from the operation itself, and must
  // leave no copy in the target.
  chmod((from + "/a.bmp").c_str(), 0444);
  FileOpRun run = RunFileOp(FileOpKind::kMove, Both(), other.path.c_str(), {});
  EXPECT_EQ(FileOpSummary(run), "1 moved, 1 failed: a.bmp (access denied or read-only).");
  EXPECT_EQ(Contents(from), (Files{{"a.bmp", "picture a"}}));
  EXPECT_EQ(Contents(other.path), (Files{{"b.gif", "picture b"}}));
}

TEST_F(FileOpsTest, FullDiskLeavesNoPartFile) {
  TempDir place;
  OtherFileSystem small(place, "16k");
  // Tests mounted rather than path, because the /dev/shm fallback ignores the requested size and
  // would not fill up.
  if (small.mounted.empty()) GTEST_SKIP() << "a small tmpfs needs mount, which only root may call";
  ASSERT_TRUE(WriteTextFile(from + "/big.jpg", std::string(64 * 1024, 'x')));
  // The 65536 bytes of big.jpg cannot fit in 16384. The small a.bmp comes second, so it succeeds
  // only if the failed copy has given its space back.
  std::vector<std::string> sources = {from + "/big.jpg", from + "/a.bmp"};
  for (FileOpKind kind : {FileOpKind::kCopy, FileOpKind::kMove}) {
    FileOpRun run = RunFileOp(kind, sources, small.path.c_str(), {});
    EXPECT_EQ(run.items[0].reason, "the disk is full");
    EXPECT_EQ(Contents(from)["big.jpg"], std::string(64 * 1024, 'x'));
    EXPECT_EQ(Contents(small.path), (Files{{"a.bmp", "picture a"}}));
    // Prepares the second pass: a.bmp must be gone from the target, or the move would meet a clash
    // with no handler to answer it.
    RunCommand("rm -f " + ShellQuote(small.path) + "/a.bmp");
    ASSERT_TRUE(WriteTextFile(from + "/a.bmp", "picture a"));
  }
}

}  // namespace
