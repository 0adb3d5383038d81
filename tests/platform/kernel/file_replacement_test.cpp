/*
 * Saves texts through FileReplacement onto real files and then looks at what the disk holds: text,
 * mode, owner, links and the number of entries in the folder. Most cases go through Replace, which
 * writes and commits at once; a refused save is also judged by the code left in GetLastError.
 * Cases that depend on the user's rights skip themselves through Unprivileged, so covering them
 * all takes one run as root and one as an ordinary user. The umask and the file size limit hold
 * for the whole process, so the tests put them back before checking the outcome.
 */
#include "platform/kernel/file_replacement.h"
#include "platform/kernel/kernel.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The FileReplacement is destroyed on return, before the caller reads GetLastError or counts
// files. The error code therefore has to outlast the destructor, and a temporary file has to be
// gone by then.
bool Replace(const std::string& path, const std::string& text) {
  FileReplacement file(path.c_str());
  return file.Write(text.c_str()) && file.Commit();
}

// Follows symbolic links. A failed stat marks the test as failed but does not stop it; st starts
// zeroed for that case.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st;
}

// Counts every direct entry, folders and dot files included, so a forgotten temporary file shows
// as one too many.
int FilesIn(const std::string& directory) {
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(directory)) {
    (void)entry;
    ++files;
  }
  return files;
}

bool Unprivileged() {
  return geteuid() != 0;
}

TEST(FileReplacement, NewFileGetsTheUsualModeAndOldFileKeepsItsOwn) {
  TempDir dir;
  mode_t mask = umask(027);
  bool made = Replace(dir.Join("new.txt"), "new");
  umask(mask);
  ASSERT_TRUE(made);
  EXPECT_EQ(ReadTextFile(dir.Join("new.txt")), "new");
  // 0666 without the bits of 027 is 0640. A temporary file made by mkstemp has 0600, which must
  // not remain on the finished file.
  EXPECT_EQ(StatOf(dir.Join("new.txt")).st_mode & 07777, 0640u);

  WriteTextFile(dir.Join("old.txt"), "old");
  // Umask 022 would give 0644 and 027 would give 0640, so finding 0604 again shows that the mode
  // came from the old file.
  chmod(dir.Join("old.txt").c_str(), 0604);
  ASSERT_TRUE(Replace(dir.Join("old.txt"), "replaced"));
  EXPECT_EQ(ReadTextFile(dir.Join("old.txt")), "replaced");
  EXPECT_EQ(StatOf(dir.Join("old.txt")).st_mode & 07777, 0604u);
  EXPECT_EQ(FilesIn(dir.path), 2) << "a temporary file was left behind";

  // No text at all gives an empty file.
  FileReplacement empty(dir.Join("old.txt").c_str());
  EXPECT_TRUE(empty.Write(nullptr));
  EXPECT_TRUE(empty.Write("", 0));
  ASSERT_TRUE(empty.Commit());
  EXPECT_EQ(ReadTextFile(dir.Join("old.txt")), "");
}

TEST(FileReplacement, HardLinksAndSymbolicLinksStay) {
  TempDir dir;
  // The old text is longer on purpose: written in place without truncating, the result would begin
  // "newuch longer".
  WriteTextFile(dir.Join("list.txt"), "a much longer old text than the new one");
  ASSERT_EQ(link(dir.Join("list.txt").c_str(), dir.Join("other-name.txt").c_str()), 0);
  ASSERT_TRUE(Replace(dir.Join("list.txt"), "new"));
  EXPECT_EQ(ReadTextFile(dir.Join("other-name.txt")), "new");
  // Both names must still share one inode. A rename over list.txt would give it a new one and
  // leave other-name.txt with the old text.
  EXPECT_EQ(StatOf(dir.Join("list.txt")).st_ino, StatOf(dir.Join("other-name.txt")).st_ino);

  std::filesystem::create_symlink("list.txt", dir.Join("link.txt"));
  ASSERT_TRUE(Replace(dir.Join("link.txt"), "through the link"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Join("link.txt")));
  // Read through the hard link, which shows that the save reached list.txt itself and did not
  // break the pair.
  EXPECT_EQ(ReadTextFile(dir.Join("other-name.txt")), "through the link");
}

TEST(FileReplacement, RefusedTargetsKeepWhatTheyHeld) {
  TempDir dir;
  WriteTextFile(dir.Join("locked.txt"), "old");
  chmod(dir.Join("locked.txt").c_str(), 0444);
  std::filesystem::create_directory(dir.Join("folder"));
  // On Linux /dev/full can be opened but fails each write for lack of space, which gives a full
  // disk without filling one. The read-only file is to be refused for root too, whom the system
  // would let write, so permission to open it cannot be the test.
  struct Case {
    std::string path;
    DWORD error;
  } cases[] = {
      {dir.Join("locked.txt"), ERROR_FILE_READ_ONLY},
      {dir.Join("folder"), ERROR_ACCESS_DENIED},
      {dir.Join("no/such/folder/x.txt"), ERROR_PATH_NOT_FOUND},
      {"/dev/full", ERROR_DISK_FULL},
      {"", ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    // Cleared so that the code of the case before cannot pass for this one's.
    SetLastError(0);
    EXPECT_FALSE(Replace(c.path, "new")) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
  EXPECT_EQ(ReadTextFile(dir.Join("locked.txt")), "old");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Join("folder")));
  EXPECT_EQ(FilesIn(dir.path), 2);
  // A device has to be written to, not replaced: run as root, a rename would put an ordinary file
  // where /dev/null was.
  EXPECT_TRUE(Replace("/dev/null", "taken and dropped"));
}

TEST(FileReplacement, FullDiskLeavesTheOldFileWhole) {
  TempDir dir;
  WriteTextFile(dir.Join("list.txt"), "old");
  // Passing the size limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error instead, expected here as ERROR_DISK_FULL.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  // Only the soft limit is lowered, so the old value can be restored without special rights. The
  // 500 bytes saved below exceed it.
  limit.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  bool replaced = Replace(dir.Join("list.txt"), std::string(500, 'x'));
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(ReadTextFile(dir.Join("list.txt")), "old");
  EXPECT_EQ(FilesIn(dir.path), 1);
}

TEST(FileReplacement, ReservingMoreThanATextCanHoldFailsTheSaveAndKeepsTheOldFile) {
  TempDir dir;
  WriteTextFile(dir.Join("list.txt"), "old");
  FileReplacement file(dir.Join("list.txt").c_str());
  ASSERT_TRUE(file.Write("new"));
  // A failed reservation spoils the whole save: the later Write and Commit must fail too, although
  // the first Write succeeded.
  EXPECT_FALSE(file.Reserve(static_cast<size_t>(-1)));
  EXPECT_FALSE(file.Write("more"));
  EXPECT_FALSE(file.Commit());
  EXPECT_EQ(ReadTextFile(dir.Join("list.txt")), "old");
  // The object is still alive here, so no temporary file may be waiting for its destructor.
  EXPECT_EQ(FilesIn(dir.path), 1);
}

// The cases below need a user without root's rights (root may write anything); the test suite
// runs them again as user 65534.
TEST(FileReplacementUnprivileged, FolderThatMayNotBeWrittenGetsTheFileWrittenInPlace) {
  if (!Unprivileged()) GTEST_SKIP() << "runs as an ordinary user";
  TempDir dir;
  WriteTextFile(dir.Join("list.txt"), "an old text longer than the new");
  WriteTextFile(dir.Join("locked.txt"), "old");
  chmod(dir.Join("list.txt").c_str(), 0640);
  chmod(dir.Join("locked.txt").c_str(), 0444);
  // Without write permission on the folder no entry can be added or renamed, but an existing file
  // still opens by its own mode. So list.txt can be saved in place, while created.txt has nothing
  // to open.
  chmod(dir.path.c_str(), 0555);
  bool replaced = Replace(dir.Join("list.txt"), "new");
  bool locked = Replace(dir.Join("locked.txt"), "new");
  bool created = Replace(dir.Join("created.txt"), "new");
  DWORD createdError = GetLastError();
  // Writable again, as the files in it could not be deleted otherwise.
  chmod(dir.path.c_str(), 0755);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(ReadTextFile(dir.Join("list.txt")), "new");
  EXPECT_EQ(StatOf(dir.Join("list.txt")).st_mode & 07777, 0640u);
  EXPECT_FALSE(locked);
  EXPECT_EQ(ReadTextFile(dir.Join("locked.txt")), "old");
  EXPECT_FALSE(created);
  EXPECT_EQ(createdError, static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(FilesIn(dir.path), 2);
}

TEST(FileReplacementUnprivileged, FailureInPlaceIsReported) {
  if (!Unprivileged()) GTEST_SKIP() << "runs as an ordinary user";
  TempDir dir;
  WriteTextFile(dir.Join("list.txt"), "old");
  // Closes the folder to new entries, so the size limit is met while writing list.txt itself.
  chmod(dir.path.c_str(), 0555);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limit = old;
  limit.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  bool replaced = Replace(dir.Join("list.txt"), std::string(500, 'x'));
  setrlimit(RLIMIT_FSIZE, &old);
  chmod(dir.path.c_str(), 0755);
  EXPECT_FALSE(replaced);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
}

// A file of another user in a sticky folder (as /tmp is): the rename is refused and would change
// the owner, so the file is written in place and keeps its owner. Set up as root, saved as 65534.
TEST(FileReplacement, FileOfAnotherUserInAStickyFolderKeepsItsOwner) {
  if (Unprivileged()) GTEST_SKIP() << "sets up a file of another user as root";
  TempDir dir;
  std::string folder = dir.Join("shared");
  std::filesystem::create_directory(folder);
  // User 65534 must be able to pass through the outer folder to reach the shared one.
  chmod(dir.path.c_str(), 0755);
  // Set by chmod because the umask does not apply to it. The sticky bit lets only the owner of the
  // file or folder, or root, rename or delete an entry.
  chmod(folder.c_str(), 01777);
  std::string path = folder + "/list.txt";
  WriteTextFile(path, "old text of the owner");
  chmod(path.c_str(), 0666);
  // Giving up root for good cannot be undone, so a child process does it and the test itself stays
  // root.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The order matters: once the user id is changed, the process may no longer change its groups.
    bool ok = setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
              setresuid(65534, 65534, 65534) == 0 && Replace(path, "written by another");
    // Leaves without running the exit handlers and buffered output that the child copied from the
    // test runner.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(ReadTextFile(path), "written by another");
  EXPECT_EQ(StatOf(path).st_uid, 0u);
  EXPECT_EQ(StatOf(path).st_mode & 07777, 0666u);
  EXPECT_EQ(FilesIn(folder), 1);
}

TEST(FileReplacement, RootKeepsAnotherUsersOwnershipThroughTheRename) {
  if (Unprivileged()) GTEST_SKIP() << "needs root to give the file away";
  TempDir dir;
  std::string path = dir.Join("list.txt");
  WriteTextFile(path, "old");
  // Root's new file would belong to root, so after a rename the ids are right only if they were
  // carried over from the old file.
  ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(Replace(path, "new"));
  EXPECT_EQ(ReadTextFile(path), "new");
  EXPECT_EQ(StatOf(path).st_uid, 65534u);
  EXPECT_EQ(StatOf(path).st_gid, 65534u);
}

}  // namespace
