// The moves of platform/kernel/file_move under Wine: move_probe FOLDER OTHER_DRIVE_FOLDER. Each
// case makes its files in FOLDER, moves, and checks what the two names hold afterwards. Prints
// each failing case and a last line "move_probe: N cases, F failed"; exits 1 when any failed.
// Run once as it is and once with TAVIRO_TEST_MOVE_WITHOUT_EX=1 (the route of Windows 95).
#include "platform/kernel/file_move.h"
#include "platform/win32.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Write(const std::string& path, const char* text) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return;
  std::fputs(text, file);
  std::fclose(file);
}

// The file's text; "-" when there is none of that name.
std::string Read(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return "-";
  std::string text;
  char block[256];
  size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
  std::fclose(file);
  return text;
}

void Remove(const std::string& path) {
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  DeleteFileA(path.c_str());
}

enum class Setup { kNone, kTarget, kHeldTarget, kReadOnlyTarget, kOtherDrive };

struct Case {
  const char* name;
  bool windowsOnly;  // Wine's MoveFileEx does otherwise (see below)
  Setup setup;
  bool replace;
  bool succeeds;
  DWORD error;     // of a failed move
  const char* to;  // what the target holds afterwards
};

// Windows refuses to replace a read-only file and to move to another drive without
// MOVEFILE_COPY_ALLOWED; Wine's MoveFileEx replaces the one and renames across drives that lie
// on one Unix file system. The route without MoveFileEx does as Windows does on both.
const Case kCases[] = {
    {"to a new name", false, Setup::kNone, false, true, 0, "new"},
    {"to a new name, replacing", false, Setup::kNone, true, true, 0, "new"},
    {"over a file", false, Setup::kTarget, false, false, ERROR_ALREADY_EXISTS, "old"},
    {"over a file, replacing", false, Setup::kTarget, true, true, 0, "new"},
    {"over a file held open, replacing", false, Setup::kHeldTarget, true, false, 0, "old"},
    {"over a read-only file, replacing", true, Setup::kReadOnlyTarget, true, false,
     ERROR_ACCESS_DENIED, "old"},
    {"to another drive", true, Setup::kOtherDrive, false, false, ERROR_NOT_SAME_DEVICE, "-"},
};

bool WithoutEx() {
  const char* value = std::getenv("TAVIRO_TEST_MOVE_WITHOUT_EX");
  return value != nullptr && std::string(value) == "1";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string folder = argv[1], other = argv[2];
  int failed = 0, cases = 0;
  for (const Case& c : kCases) {
    if (c.windowsOnly && !WithoutEx()) continue;
    ++cases;
    std::string from = folder + "\\from.txt";
    std::string to = (c.setup == Setup::kOtherDrive ? other : folder) + "\\to.txt";
    std::string aside = to + ".tvaside";
    Remove(from);
    Remove(to);
    Remove(aside);
    Write(from, "new");
    if (c.setup != Setup::kNone && c.setup != Setup::kOtherDrive) Write(to, "old");
    if (c.setup == Setup::kReadOnlyTarget) SetFileAttributesA(to.c_str(), FILE_ATTRIBUTE_READONLY);
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.setup == Setup::kHeldTarget)
      held = CreateFileA(to.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    SetLastError(0);
    bool moved = MoveFileReplacing(from.c_str(), to.c_str(), c.replace) != FALSE;
    DWORD error = GetLastError();
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    std::string fromText = Read(from), toText = Read(to), asideText = Read(aside);
    bool ok = moved == c.succeeds && toText == c.to && fromText == (moved ? "-" : "new") &&
              asideText == "-" && (moved || error != 0) && (c.error == 0 || error == c.error);
    if (!ok) {
      ++failed;
      std::printf("FAIL %s: moved %d, error %lu, from \"%s\", to \"%s\", aside \"%s\"\n", c.name,
                  moved ? 1 : 0, static_cast<unsigned long>(error), fromText.c_str(),
                  toText.c_str(), asideText.c_str());
    }
    Remove(from);
    Remove(to);
  }
  std::printf("move_probe: %d cases, %d failed\n", cases, failed);
  return failed == 0 ? 0 : 1;
}
