// Every allocation of a picture load, a list load, a list save and a colour reduction is made
// to fail in turn, over a few inputs of each kind: each run must end in its result code (or
// succeed where the allocation was one it can do without), keep no block, and leave no file
// half-written.
#include "decode/formats.h"
#include "decode/host.h"
#include "list/list_file.h"
#include "reduce/reduce.h"
#include "list/host.h"
#include "tests/faults/support/failing_allocator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A host of its own that allocates nothing, so that only the operation under test counts.
int displayBits = 32;
void ShowError(const char* text) {}
int DisplayColourBits(void) {
  return displayBits;
}
int AskYesNo(const char* text) {
  return 1;
}

namespace {

namespace fs = std::filesystem;

// A fresh directory of the test's own under the build tree.
std::string Directory(const std::string& name) {
  std::string path = std::string(TAVIRO_BINARY_DIR) + "/faults/" + name;
  fs::remove_all(path);
  fs::create_directories(path);
  return path;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Make(const std::string& arguments, const std::string& file) {
  std::string command = "convert " + arguments + " '" + file + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// Runs operation with the n-th allocation failing for every n up to the count of a clean run
// (and one more, which fails nothing), calling check after each run with n; check releases
// what the run made, and then no block may be left of it.
void ForEveryAllocation(const std::function<void()>& operation,
                        const std::function<void(int64_t)>& check) {
  // Once, so that what the C library sets up on first use is there, then counted; check (with
  // n = 0, nothing failed) releases what each run made.
  operation();
  check(0);
  int64_t total = CountAllocations(operation);
  check(0);
  ASSERT_GT(total, 0);
  for (int64_t n = 1; n <= total + 1; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(total));
    int64_t before = LiveBlocks();
    ArmFailure(n);
    operation();
    ArmFailure(0);
    check(n);
    EXPECT_EQ(LiveBlocks(), before) << "blocks kept";
    if (::testing::Test::HasFailure()) return;
  }
}

struct PictureCase {
  const char* name;
  const char* make;  // ImageMagick arguments
  int display;
};

TEST(AllocationFailure, PictureLoadsEndInAResultAndKeepNothing) {
  const std::string dir = Directory("load");
  const PictureCase cases[] = {
      {"PAL.BMP", "-size 40x30 plasma:fractal -colors 200 -type Palette -compress None BMP3:", 32},
      {"WIDE.PCX", "-size 1500x3 gradient:red-blue -type TrueColor", 32},
      {"A.GIF", "-size 33x21 plasma:fractal -colors 60", 32},
      {"A.JPG", "-size 48x32 plasma:fractal -quality 80", 8},
      {"B.JPG", "-size 1500x4 gradient:red-blue", 32},
      {"PAL.PNG", "-size 40x30 plasma:fractal -colors 16 PNG8:", 32},
      {"ALPHA.PNG", "-size 40x30 plasma:fractal -alpha set -channel A -fx i/w -interlace PNG", 32},
      // No TIFF or WebP: libtiff 4.5 crashes in TIFFReadDirectory after a failed insertion
      // into its directory map, and libwebp 1.2 in its decoder after some failed allocations.
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir + "/" + c.name;
    std::string make = c.make;
    std::string prefix = make.substr(make.rfind(' ') + 1);  // "BMP3:" or an argument
    if (prefix.back() == ':') {
      ASSERT_TRUE(Make(make.substr(0, make.rfind(' ')), prefix + path));
    } else {
      ASSERT_TRUE(Make(make, path));
    }
    displayBits = c.display;
    Picture clean{};
    ASSERT_EQ(LoadPictureFile(&clean, path.c_str(), nullptr), kLoadOk);

    Picture picture{};
    int result = 0;
    ForEveryAllocation(
        [&] { result = LoadPictureFile(&picture, path.c_str(), nullptr); },
        [&](int64_t n) {
          // A lack of memory, or a file that could not be opened for it; the JPEG library
          // reports its own as an error.
          bool jpeg = std::strstr(c.name, ".JPG") != nullptr;
          EXPECT_TRUE(result == kLoadOk || result == kLoadNoMemory || result == kLoadCannotOpen ||
                      (jpeg && result == kLoadRejected))
              << result;
          if (result == kLoadOk) {
            // Only the palette may be done without; the pixels are those of a clean load.
            ASSERT_NE(picture.pixels, nullptr);
            ASSERT_EQ(picture.imageSize, clean.imageSize);
            EXPECT_EQ(std::memcmp(picture.pixels, clean.pixels, clean.imageSize), 0);
            if (picture.palette) {
              EXPECT_EQ(std::memcmp(picture.palette, clean.palette, 3u << clean.bitsPerPixel), 0);
            }
          } else {
            EXPECT_EQ(picture.pixels, nullptr);
            EXPECT_EQ(picture.noPicture, 1);
          }
          FreePicture(&picture);
        });
    FreePicture(&clean);
  }
}

// A list file of a few entries with tags and comments, loaded and saved with each allocation
// failing in turn.
const char kListText[] =
    ";DON'T MODIFY NEXT TWO LINES\r\n;${TV_QX}\r\n;$FLAGS=4\r\n"
    "+ + /pics/a.gif|beach\r\n    /pics/sub/b.bmp\r\n++++/c.pcx|a longer comment here\r\n"
    " +  d.jpg\r\n";

TEST(AllocationFailure, ListLoadsEndInNoneAndKeepNothing) {
  const std::string dir = Directory("list_load");
  std::string path = dir + "/L.LST";
  std::ofstream(path, std::ios::binary) << kListText;
  ListEntry* entries = nullptr;
  ForEveryAllocation(
      [&] {
        ReleaseList();
        entries = LoadList(path.c_str());
      },
      [&](int64_t n) {
        if (entries) {
          EXPECT_EQ(pictureList.count, 4);
          EXPECT_STREQ(EntryPath(entries[2]), "/c.pcx");
          ASSERT_NE(pictureList.comments, nullptr);
          EXPECT_STREQ(pictureList.comments[2], "a longer comment here");
        } else {
          EXPECT_EQ(pictureList.entries, nullptr);
          EXPECT_EQ(pictureList.count, 0);
        }
        ReleaseList();
      });
}

// A list beyond a new list's first arrays and pool block: where memory runs out part way, the
// load keeps the entries read before it, each whole, and counts the entry lines of the file.
TEST(AllocationFailure, LargeListLoadsKeepWholeEntriesAndCountTheCut) {
  const std::string dir = Directory("list_large");
  std::string path = dir + "/LARGE.LST";
  const int lines = 3000;
  std::vector<std::string> texts;
  {
    std::ofstream out(path, std::ios::binary);
    out << ";DON'T MODIFY NEXT TWO LINES\r\n;${TV_QX}\r\n;$FLAGS=4\r\n";
    for (int i = 0; i < lines; ++i) {
      texts.push_back("+   /pictures/" + std::to_string(i) + std::string(80, 'x') + ".gif");
      out << texts.back() << (i % 3 == 0 ? "|note\r\n" : "\r\n");
    }
  }
  ListEntry* entries = nullptr;
  bool cutSeen = false;
  ForEveryAllocation(
      [&] {
        ReleaseList();
        entries = LoadList(path.c_str());
      },
      [&](int64_t n) {
        if (entries) {
          ASSERT_GT(pictureList.count, 0);
          ASSERT_LT(pictureList.count, pictureList.capacity);
          for (int i = 0; i < pictureList.count; ++i) ASSERT_EQ(entries[i], texts[i]) << i;
          EXPECT_EQ(entries[pictureList.count], nullptr);
          EXPECT_EQ(pictureList.cutFrom, pictureList.count == lines ? 0 : lines);
          cutSeen = cutSeen || pictureList.count < lines;
        } else {
          EXPECT_EQ(pictureList.entries, nullptr);
        }
        ReleaseList();
      });
  EXPECT_TRUE(cutSeen);
}

// A comment that finds no room in the pool is refused, and the comment before stays.
TEST(AllocationFailure, CommentsWithoutMemoryKeepTheOldOne) {
  const std::string dir = Directory("comment");
  std::string path = dir + "/C.LST";
  std::ofstream(path, std::ios::binary) << kListText;
  int stored = 0;
  ForEveryAllocation(
      [&] {
        ReleaseList();
        stored = -1;
        if (LoadList(path.c_str()) == nullptr) return;
        // The pool's last block filled, so that the comment needs a block of its own.
        const PoolBlock& last = stringPool.blocks[stringPool.count - 1];
        AllocateString(last.size - static_cast<size_t>(last.next - last.start) - 1);
        stored = SetComment(0, "a new comment");
      },
      [&](int64_t n) {
        if (stored >= 0) {
          EXPECT_STREQ(GetComment(0), stored == 1 ? "a new comment" : "beach");
        }
        ReleaseList();
      });
}

TEST(AllocationFailure, ListSavesWriteAllOrNothing) {
  const std::string dir = Directory("list_save");
  std::string source = dir + "/SOURCE.LST";
  std::ofstream(source, std::ios::binary) << kListText;
  ReleaseList();
  ListEntry* entries = LoadList(source.c_str());
  ASSERT_NE(entries, nullptr);
  std::string target = dir + "/T.LST";
  const std::string old = "an older list\r\n";
  std::string saved;
  {
    std::ofstream(target, std::ios::binary) << old;
    ASSERT_EQ(SaveList(target.c_str(), entries), 1);
    saved = ReadAll(target);
    ASSERT_NE(saved, old);
  }
  int result = 0;
  auto reset = [&] {
    std::ofstream(target, std::ios::binary | std::ios::trunc) << old;
    pictureList.dirty = true;
  };
  reset();
  ForEveryAllocation([&] { result = SaveList(target.c_str(), entries); },
                     [&](int64_t n) {
                       std::string now = ReadAll(target);
                       if (result == 1) {
                         EXPECT_EQ(now, saved);
                         EXPECT_FALSE(pictureList.dirty);
                       } else {
                         EXPECT_EQ(result, 0);
                         EXPECT_EQ(now, old) << "half-written";
                         EXPECT_TRUE(pictureList.dirty);
                       }
                       // No scratch file is left beside the list.
                       int files = 0;
                       for (const auto& entry : fs::directory_iterator(dir))
                         files += entry.is_regular_file();
                       EXPECT_EQ(files, 2);
                       reset();
                     });
  ReleaseList();
}

TEST(AllocationFailure, ReductionsEndInAPictureOrNone) {
  const std::string dir = Directory("reduce");
  std::string path = dir + "/P.BMP";
  ASSERT_TRUE(Make("-size 64x48 plasma:fractal -type TrueColor", "BMP3:" + path));
  displayBits = 32;
  Picture source{};
  ASSERT_EQ(LoadPictureFile(&source, path.c_str(), nullptr), kLoadOk);
  for (int bits : {8, 4, 1}) {
    SCOPED_TRACE(bits);
    Picture clean{};
    ASSERT_EQ(AllocatePicture(&clean, bits, source.width, source.height), kLoadOk);
    ASSERT_EQ(ReduceColours(&source, &clean), 1);
    Picture target{};
    int allocated = 0, reduced = 0;
    ForEveryAllocation(
        [&] {
          allocated = AllocatePicture(&target, bits, source.width, source.height);
          reduced = allocated == kLoadOk ? ReduceColours(&source, &target) : 0;
        },
        [&](int64_t n) {
          if (reduced) {
            EXPECT_EQ(std::memcmp(target.pixels, clean.pixels, clean.imageSize), 0);
            EXPECT_EQ(std::memcmp(target.palette, clean.palette, 3u << bits), 0);
          }
          FreePicture(&target);
        });
    FreePicture(&clean);
  }
  FreePicture(&source);
}

// The reduction a load is followed by, in the picture's own block: each run ends in the picture
// a clean run gives, or in the picture exactly as it was loaded.
TEST(AllocationFailure, ReductionsToTheDisplayEndReducedOrAsLoaded) {
  const std::string dir = Directory("display");
  struct Case {
    const char* make;
    int displayBits;
  };
  const std::string photo = "-size 61x47 plasma:fractal -type TrueColor";
  const std::string palette = "-size 61x47 plasma:fractal -colors 200 -type Palette -compress None";
  for (const Case& c : {Case{photo.c_str(), 8}, Case{photo.c_str(), 4}, Case{photo.c_str(), 1},
                        Case{palette.c_str(), 4}, Case{palette.c_str(), 1}}) {
    SCOPED_TRACE(std::string(c.make) + " onto " + std::to_string(c.displayBits) + " bits");
    std::string path = dir + "/P.BMP";
    ASSERT_TRUE(Make(c.make, "BMP3:" + path));
    displayBits = 32;
    Picture loaded{}, clean{};
    ASSERT_EQ(LoadPictureFile(&loaded, path.c_str(), nullptr), kLoadOk);
    ASSERT_EQ(LoadPictureFile(&clean, path.c_str(), nullptr), kLoadOk);
    ASSERT_GT(loaded.bitsPerPixel, static_cast<uint32_t>(c.displayBits));
    ASSERT_TRUE(ReduceToDisplay(&clean, c.displayBits));

    Picture picture{};
    int result = 0;
    bool reduced = false;
    ForEveryAllocation(
        [&] {
          result = LoadPictureFile(&picture, path.c_str(), nullptr);
          reduced = result == kLoadOk && ReduceToDisplay(&picture, c.displayBits);
        },
        [&](int64_t n) {
          if (result != kLoadOk) {
            EXPECT_EQ(picture.pixels, nullptr);
          } else {
            const Picture& expected = reduced ? clean : loaded;
            EXPECT_EQ(picture.bitsPerPixel, expected.bitsPerPixel);
            EXPECT_EQ(picture.rowBytes, expected.rowBytes);
            ASSERT_EQ(picture.imageSize, expected.imageSize);
            EXPECT_EQ(std::memcmp(picture.pixels, expected.pixels, expected.imageSize), 0);
            if (expected.palette && !picture.palette) {
              // A load that did without its palette: such a picture is never reduced.
              EXPECT_FALSE(reduced);
            } else if (expected.palette) {
              EXPECT_EQ(std::memcmp(picture.palette, expected.palette, 3u << expected.bitsPerPixel),
                        0);
            }
          }
          FreePicture(&picture);
        });
    FreePicture(&loaded);
    FreePicture(&clean);
  }
}

}  // namespace
