// Reading the next picture in the background: what a step takes over is what a load (and the
// reduction to the display's depth) on the main thread gives, a changed file is read again, and
// errors reach the step. Also run under ThreadSanitizer (scripts/test.sh, build-tsan).
#include "shell/preload.h"
#include "shell/load_options.h"

#include "decode/formats.h"
#include "reduce/reduce.h"
#include "decode/host.h"
#include "platform/win32.h"
#include "tests/support/bmp_encoder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// A 24-bit BMP of width x height whose pixels follow seed.
Bytes MakeBmp(int width, int height, uint32_t seed) {
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  size_t rowBytes = BmpRowBytes(width, 24);
  for (int y = 0; y < height; ++y) {
    for (size_t i = 0; i < rowBytes; ++i) {
      seed = seed * 1103515245u + 12345u;
      layout.pixels.push_back(i < static_cast<size_t>(width) * 3 ? static_cast<uint8_t>(seed >> 24)
                                                                 : 0);
    }
  }
  return BuildBmp(layout);
}

void Write(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

struct Owned {
  Picture picture{};
  ~Owned() { FreePicture(&picture); }
};

// The load, and the reduction when the picture is deeper than the display, by hand; while the
// worker is idle.
void LoadByHand(const std::string& path, int displayBits, Picture* picture) {
  ASSERT_EQ(LoadPictureFile(picture, path.c_str(), nullptr), kLoadOk);
  if (picture->bitsPerPixel > static_cast<uint32_t>(displayBits)) {
    Picture copy{};
    ASSERT_EQ(AllocatePicture(&copy, displayBits, picture->width, picture->height), kLoadOk);
    ReduceColours(picture, &copy);
    FreePicture(picture);
    *picture = copy;
  }
}

// The main thread's way, beside the worker.
void LoadHere(const std::string& path, int displayBits, Picture* picture) {
  DisplayLoad load;
  ReadForDisplay(path.c_str(), displayBits, PictureLoadContext(), nullptr, &load);
  ASSERT_EQ(load.result, kLoadOk);
  FreePicture(picture);
  *picture = load.picture;
  load.picture = Picture{};
}

// Everything a picture shows: its size, depth, rows, palette and the path in its name.
void ExpectSamePicture(const Picture& taken, const Picture& loaded, const std::string& path) {
  ASSERT_EQ(taken.width, loaded.width);
  ASSERT_EQ(taken.height, loaded.height);
  ASSERT_EQ(taken.bitsPerPixel, loaded.bitsPerPixel);
  EXPECT_EQ(taken.sourceBits, loaded.sourceBits);
  ASSERT_EQ(taken.imageSize, loaded.imageSize);
  EXPECT_EQ(std::memcmp(taken.pixels, loaded.pixels, loaded.imageSize), 0);
  if (loaded.bitsPerPixel < 24) {
    EXPECT_EQ(std::memcmp(taken.palette, loaded.palette, (size_t{3} << loaded.bitsPerPixel)), 0);
  }
  EXPECT_EQ(std::string(taken.name).rfind(path + " ", 0), 0u) << taken.name;
  EXPECT_EQ(taken.noPicture, 0);
}

class Preload : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("taviro-preload-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    StopPreload();
    std::filesystem::remove_all(dir);
  }
  std::string File(const char* name) { return (dir / name).string(); }
  std::filesystem::path dir;
};

TEST_F(Preload, TakenPictureIsWhatALoadGivesAtEveryDepth) {
  std::string path = File("a.bmp");
  Write(path, MakeBmp(61, 37, 7));
  for (int bits : {32, 8, 4, 1}) {
    StartPreload(5, path.c_str(), bits);
    DisplayLoad taken;
    ASSERT_TRUE(TakePreload(5, path.c_str(), bits, &taken)) << bits;
    EXPECT_EQ(taken.reduced, bits < 24) << bits;
    EXPECT_EQ(taken.result, kLoadOk);
    EXPECT_TRUE(taken.messages.empty());
    Owned loaded;
    LoadByHand(path, bits, &loaded.picture);
    ExpectSamePicture(taken.picture, loaded.picture, path);
    // Taken once: a second step loads for itself.
    DisplayLoad again;
    EXPECT_FALSE(TakePreload(5, path.c_str(), bits, &again));
  }
}

TEST_F(Preload, AnotherEntryPathOrDepthIsNotTaken) {
  std::string path = File("a.bmp");
  Write(path, MakeBmp(20, 10, 1));
  struct Case {
    int index;
    const char* path;
    int bits;
  } cases[] = {{4, nullptr, 32}, {3, "b.bmp", 32}, {3, nullptr, 8}};
  for (const Case& c : cases) {
    StartPreload(3, path.c_str(), 32);
    std::string asked = c.path ? File(c.path) : path;
    DisplayLoad what;
    EXPECT_FALSE(TakePreload(c.index, asked.c_str(), c.bits, &what));
    // A preload that was not taken is dropped.
    EXPECT_FALSE(TakePreload(3, path.c_str(), 32, &what));
  }
}

TEST_F(Preload, FileChangedSinceItsPreloadIsReadAgain) {
  std::string path = File("c.bmp");
  Write(path, MakeBmp(30, 20, 2));
  StartPreload(0, path.c_str(), 32);
  WaitForPreload();
  Write(path, MakeBmp(31, 21, 3));
  DisplayLoad what;
  EXPECT_FALSE(TakePreload(0, path.c_str(), 32, &what));

  // A file that is gone or damaged is left to the step, which reports it as a load does.
  std::filesystem::remove(path);
  StartPreload(0, path.c_str(), 32);
  EXPECT_FALSE(TakePreload(0, path.c_str(), 32, &what));
  Write(path, Bytes{'B', 'M', 1, 2, 3});
  StartPreload(0, path.c_str(), 32);
  EXPECT_FALSE(TakePreload(0, path.c_str(), 32, &what));
}

TEST_F(Preload, ReaderWarningsWaitForTheStep) {
  std::string ppm = File("p.ppm");
  std::string jpeg = File("w.jpg");
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n64 48\n255\n";
    for (int i = 0; i < 64 * 48 * 3; ++i) out.put(static_cast<char>(i * 7));
  }
  ASSERT_EQ(std::system(("cjpeg -quality 80 " + ppm + " > " + jpeg).c_str()), 0);
  // Cut in the middle of the data: the library warns and fills the rest.
  std::filesystem::resize_file(jpeg, std::filesystem::file_size(jpeg) / 2);
  StartPreload(1, jpeg.c_str(), 32);
  DisplayLoad what;
  ASSERT_TRUE(TakePreload(1, jpeg.c_str(), 32, &what));
  // The rows read are taken over as an incomplete picture, with the library's words.
  EXPECT_EQ(what.result, kLoadShortRead);
  EXPECT_EQ(what.context.incomplete, 1);
  EXPECT_NE(std::string(what.context.reason).find("Premature end of JPEG file"), std::string::npos)
      << what.context.reason;
}

// The worker's JPEG load is for the depth it was asked for, whatever the display of the main
// thread has: the library's own palette at 8 bits, as a load on an 8-bit display gives it.
TEST_F(Preload, ReadersAskTheDepthTheLoadIsFor) {
  std::string ppm = File("q.ppm");
  std::string jpeg = File("q.jpg");
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n32 16\n255\n";
    for (int i = 0; i < 32 * 16 * 3; ++i) out.put(static_cast<char>(i * 5));
  }
  ASSERT_EQ(std::system(("cjpeg " + ppm + " > " + jpeg).c_str()), 0);
  ASSERT_EQ(DisplayColourBits(), 32);  // the display here
  int bits = 0;
  EXPECT_FALSE(PreloadDisplayBits(&bits));
  StartPreload(2, jpeg.c_str(), 8);
  DisplayLoad what;
  ASSERT_TRUE(TakePreload(2, jpeg.c_str(), 8, &what));
  EXPECT_EQ(what.picture.bitsPerPixel, 8u);
  EXPECT_EQ(what.picture.sourceBits, 24u);
  EXPECT_FALSE(what.reduced);  // no reduction after the library's
}

// Steps and background reads of several files at once, for ThreadSanitizer: every taken
// picture is the file's.
TEST_F(Preload, ManyStepsWhileTheWorkerReads) {
  std::vector<std::string> paths;
  for (int i = 0; i < 4; ++i) {
    paths.push_back(File(("m" + std::to_string(i) + ".bmp").c_str()));
    Write(paths.back(), MakeBmp(40 + i, 30, static_cast<uint32_t>(i)));
  }
  int takenCount = 0;
  for (int step = 0; step < 40; ++step) {
    int i = step % 4;
    int next = (step + 1) % 4;
    DisplayLoad shown;
    if (TakePreload(i, paths[i].c_str(), 8, &shown)) {
      ++takenCount;
    } else {
      LoadHere(paths[i], 8, &shown.picture);
    }
    StartPreload(next, paths[next].c_str(), 8);
    Owned loaded;
    LoadHere(paths[i], 8, &loaded.picture);
    ExpectSamePicture(shown.picture, loaded.picture, paths[i]);
  }
  EXPECT_GT(takenCount, 30);
}

// The worker takes each file's stamp from a directory search while the program searches
// directories of its own, as the file dialogs and Create List do.
TEST_F(Preload, DirectorySearchesBesideTheWorker) {
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) {
    paths.push_back(File(("d" + std::to_string(i) + ".bmp").c_str()));
    Write(paths.back(), MakeBmp(20 + i, 10, static_cast<uint32_t>(i)));
  }
  std::string pattern = File("*.bmp");
  int listed = 0;
  for (int round = 0; round < 60; ++round) {
    StartPreload(round, paths[round % 3].c_str(), 32);
    for (int search = 0; search < 5; ++search) {
      WIN32_FIND_DATA data{};
      HANDLE handle = FindFirstFile(pattern.c_str(), &data);
      ASSERT_NE(handle, INVALID_HANDLE_VALUE);
      int names = 1;
      while (FindNextFile(handle, &data)) ++names;
      EXPECT_TRUE(FindClose(handle));
      listed += names == 3;
    }
    DisplayLoad shown;
    EXPECT_TRUE(TakePreload(round, paths[round % 3].c_str(), 32, &shown));
  }
  EXPECT_EQ(listed, 300);
}

}  // namespace

namespace {

// A read that hangs until the test lets it go, as one from a file system that stopped answering.
HANDLE hangRelease = nullptr;
std::atomic<int> hanging{0};
void HangOnSlowPictures(const char* path) {
  if (std::strstr(path, "slow") == nullptr) return;
  hanging.store(1);
  WaitForSingleObject(hangRelease, INFINITE);
}

// The step to the entry after a picture the worker cannot finish: taken from no preload, read here.
void StepPastTheWorker(const std::string& next, int* milliseconds) {
  DWORD start = GetTickCount();
  DisplayLoad load;
  EXPECT_FALSE(TakePreload(2, next.c_str(), 32, &load));
  ReadForDisplay(next.c_str(), 32, PictureLoadContext(), nullptr, &load);
  *milliseconds = static_cast<int>(GetTickCount() - start);
  EXPECT_EQ(load.result, kLoadOk);
  EXPECT_EQ(load.picture.width, 25);
}

TEST_F(Preload, AStepPastAFifoIsNotHeldUp) {
  std::string fifo = File("pipe.bmp");
  std::string next = File("next.bmp");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Write(next, MakeBmp(25, 5, 9));
  StartPreload(1, fifo.c_str(), 32);
  int milliseconds = 0;
  StepPastTheWorker(next, &milliseconds);
  EXPECT_LT(milliseconds, 1000);
  // The FIFO itself is refused, not waited for.
  DisplayLoad load;
  ReadForDisplay(fifo.c_str(), 32, PictureLoadContext(), nullptr, &load);
  EXPECT_EQ(load.result, kLoadCannotOpen);
}

TEST_F(Preload, AStepPastAHangingReadIsNotHeldUpAndItsResultIsDropped) {
  std::string slow = File("slow.bmp");
  std::string next = File("next.bmp");
  Write(slow, MakeBmp(30, 30, 4));
  Write(next, MakeBmp(25, 5, 9));
  hangRelease = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  preloadReadHook = HangOnSlowPictures;
  StartPreload(1, slow.c_str(), 32);
  while (hanging.load() == 0) WaitForSingleObject(hangRelease, 1);
  int milliseconds = 0;
  StepPastTheWorker(next, &milliseconds);
  EXPECT_LT(milliseconds, 1000);
  // The end of the program does not wait for the hanging read either.
  StopPreload();
  SetEvent(hangRelease);
  StopPreload();  // now it ends
  preloadReadHook = nullptr;
  // What the hanging read gave was not kept: the slow picture is read again by its step.
  DisplayLoad load;
  EXPECT_FALSE(TakePreload(1, slow.c_str(), 32, &load));
  StartPreload(1, slow.c_str(), 32);
  EXPECT_TRUE(TakePreload(1, slow.c_str(), 32, &load));
  EXPECT_EQ(load.picture.width, 30);
  CloseHandle(hangRelease);
}

}  // namespace
