// A copy or a move killed at every call it makes into the system (each open, read, write, flush,
// rename, link and removal in turn, under strace's fault injection): every picture is afterwards
// whole at its source or at its destination (at worst at both), and no destination is cut.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "fileops/file_ops.h"
#include "tests/support/files.h"

namespace {

// The killed program: this test run again with the operation in its environment.
struct Child {
  Child() {
    const char* kind = std::getenv("FILEOPS_KILL_KIND");
    if (kind == nullptr) return;
    std::vector<std::string> sources;
    std::istringstream list(std::getenv("FILEOPS_KILL_FROM"));
    for (std::string line; std::getline(list, line);) sources.push_back(line);
    FileOpHandlers replaceAll;
    replaceAll.clash = [](void*, const char*, const char*, bool* forAll) {
      *forAll = true;
      return ClashAnswer::kReplace;
    };
    FileOpRun run = RunFileOp(std::string(kind) == "move" ? FileOpKind::kMove : FileOpKind::kCopy,
                              sources, std::getenv("FILEOPS_KILL_TO"), replaceAll);
    _exit(FileOpSummary(run).find("failed") == std::string::npos ? 0 : 3);
  }
} child;

std::string Picture(int i) {
  return std::string(100000 + i * 7, static_cast<char>('a' + i));  // more than one read's worth
}

bool HaveStrace() {
  return RunCommand(
             "strace -o /dev/null -e inject=getpid:error=EPERM:when=1 true >/dev/null 2>&1") == 0;
}

void KillAtEveryCall(const char* kind, const std::string& from, const std::string& to) {
  const char* calls[] = {"openat",    "read", "write",  "fsync",  "close",    "rename",
                         "renameat2", "link", "linkat", "unlink", "unlinkat", "utimensat"};
  const int files = 3;
  std::string sources;
  for (int i = 0; i < files; ++i) sources += from + "/p" + std::to_string(i) + ".jpg\n";
  int kills = 0;
  for (const char* call : calls) {
    for (int when = 1;; ++when) {
      RunCommand("rm -rf " + ShellQuote(from) + " " + ShellQuote(to) + "/* " + ShellQuote(to) +
                 "/.[!.]*");
      MakeDirectory(from);
      for (int i = 0; i < files; ++i)
        ASSERT_TRUE(WriteTextFile(from + "/p" + std::to_string(i) + ".jpg", Picture(i)));
      ASSERT_TRUE(WriteTextFile(to + "/p0.jpg", "an older p0"));  // replaced by the run
      std::string command =
          "FILEOPS_KILL_KIND=" + std::string(kind) + " FILEOPS_KILL_FROM=" + ShellQuote(sources) +
          " FILEOPS_KILL_TO=" + ShellQuote(to) + " strace -f -o /dev/null -e inject=" + call +
          ":signal=KILL:when=" + std::to_string(when) + " /proc/" + std::to_string(getpid()) +
          "/exe";
      int status = RunCommand(command + " >/dev/null 2>&1");
      for (int i = 0; i < files; ++i) {
        std::string name = "/p" + std::to_string(i) + ".jpg";
        std::string atSource = ReadTextFile(from + name), atTarget = ReadTextFile(to + name);
        SCOPED_TRACE(std::string(call) + " #" + std::to_string(when) + name);
        EXPECT_TRUE(atSource == Picture(i) || atTarget == Picture(i));
        EXPECT_TRUE(atTarget == Picture(i) || atTarget == (i == 0 ? "an older p0" : ""));
        if (status == 0) {  // the run that was not killed did it all
          EXPECT_EQ(atTarget, Picture(i));
          EXPECT_EQ(atSource, std::string(kind) == "move" ? "" : Picture(i));
        }
      }
      if (status == 0) break;  // the run got past the last such call
      ++kills;
      if (when > 200 || ::testing::Test::HasFailure()) break;
    }
  }
  EXPECT_GT(kills, 10);
}

TEST(KillTest, CopyKilledAtEveryCallLosesNothing) {
  if (!HaveStrace()) GTEST_SKIP() << "strace with fault injection is not installed";
  TempDir dir;
  MakeDirectory(dir.Join("to"));
  KillAtEveryCall("copy", dir.Join("from"), dir.Join("to"));
}

TEST(KillTest, MoveAcrossFileSystemsKilledAtEveryCallLosesNothing) {
  if (!HaveStrace()) GTEST_SKIP() << "strace with fault injection is not installed";
  TempDir dir;
  std::string to = dir.Join("to");
  MakeDirectory(to);
  if (geteuid() != 0 || RunCommand("mount -t tmpfs tmpfs " + ShellQuote(to) + " 2>/dev/null") != 0)
    GTEST_SKIP() << "a second file system needs a tmpfs mount, which only root may make";
  KillAtEveryCall("move", dir.Join("from"), to);
  RunCommand("umount " + ShellQuote(to));
}

TEST(KillTest, MoveWithinAFileSystemKilledAtEveryCallLosesNothing) {
  if (!HaveStrace()) GTEST_SKIP() << "strace with fault injection is not installed";
  TempDir dir;
  MakeDirectory(dir.Join("to"));
  KillAtEveryCall("move", dir.Join("from"), dir.Join("to"));
}

}  // namespace
