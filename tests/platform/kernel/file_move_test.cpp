// The move over an existing file or not. The test runs twice: as it is, and with
// TAVIRO_TEST_MOVE_WITHOUT_EX=1, which takes the route made of MoveFile steps.
#include "platform/kernel/file_move.h"
#include "tests/support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

bool WithoutEx() {
  const char* value = std::getenv("TAVIRO_TEST_MOVE_WITHOUT_EX");
  return value != nullptr && std::string(value) == "1";
}

// "name=text" for each file and "name/" for each folder, sorted.
std::string Listing(const TempDir& dir) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path))
    paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::string listing;
  for (const std::filesystem::path& path : paths) {
    listing += listing.empty() ? "" : " ";
    listing += path.filename().string();
    listing += std::filesystem::is_directory(path) ? "/" : "=" + ReadTextFile(path.string());
  }
  return listing;
}

enum class Target { kNone, kFile, kFolder };

struct MoveCase {
  const char* name;
  bool sourceIsFolder;
  bool sourceExists;
  Target target;
  bool replace;
  const char* after;  // the folder's listing after the move
  DWORD error;        // of a failed move; 0 where systems differ in the code
};

// An aside name that is taken already (to.tvaside) is passed over and stays as it was.
const MoveCase kCases[] = {
    {"to a new name", false, true, Target::kNone, false, "to=new to.tvaside=kept", 0},
    {"to a new name, replacing", false, true, Target::kNone, true, "to=new to.tvaside=kept", 0},
    {"over a file", false, true, Target::kFile, false, "from=new to=old to.tvaside=kept",
     ERROR_ALREADY_EXISTS},
    {"over a file, replacing", false, true, Target::kFile, true, "to=new to.tvaside=kept", 0},
    {"a missing file over a file, replacing", false, false, Target::kFile, true,
     "to=old to.tvaside=kept", ERROR_FILE_NOT_FOUND},
    {"over a folder, replacing", false, true, Target::kFolder, true, "from=new to/ to.tvaside=kept",
     0},
    {"a folder over a file, replacing", true, true, Target::kFile, true,
     "from/ to=old to.tvaside=kept", 0},
    {"a folder to a new name", true, true, Target::kNone, false, "to/ to.tvaside=kept", 0},
};

TEST(FileMove, ReplacesOnlyWhenAskedAndFailsWithBothFilesAsTheyWere) {
  for (const MoveCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    if (c.sourceIsFolder)
      MakeDirectory(dir.Join("from"));
    else if (c.sourceExists)
      WriteTextFile(dir.Join("from"), "new");
    if (c.target == Target::kFile) WriteTextFile(dir.Join("to"), "old");
    if (c.target == Target::kFolder) MakeDirectory(dir.Join("to"));
    WriteTextFile(dir.Join("to.tvaside"), "kept");
    bool succeeds = std::string(c.after).find("from") == std::string::npos && c.sourceExists;
    SetLastError(0);
    BOOL moved = MoveFileReplacing(dir.Join("from").c_str(), dir.Join("to").c_str(), c.replace);
    DWORD error = GetLastError();
    EXPECT_EQ(moved != FALSE, succeeds);
    EXPECT_EQ(Listing(dir), c.after);
    if (!moved) {
      EXPECT_NE(error, 0u);
      if (c.error != 0) {
        EXPECT_EQ(error, c.error);
      }
    }
  }
}

// MoveFileEx refuses to replace a read-only file; the route without it does as well (the
// portable build's MoveFileEx, a POSIX rename, does not: the case shows the route is taken).
TEST(FileMove, WithoutExAReadOnlyTargetIsRefused) {
  if (!WithoutEx()) GTEST_SKIP() << "only on the route without MoveFileEx";
  TempDir dir;
  WriteTextFile(dir.Join("from"), "new");
  WriteTextFile(dir.Join("to"), "old");
  chmod(dir.Join("to").c_str(), 0444);
  SetLastError(0);
  EXPECT_FALSE(MoveFileReplacing(dir.Join("from").c_str(), dir.Join("to").c_str(), true));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Listing(dir), "from=new to=old");
}

}  // namespace
