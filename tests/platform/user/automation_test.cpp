// The scripted user driving the demo window program: exit statuses, input, dump and screenshot.
#include "tests/support/files.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int status = -1;
  std::string err;
};

class Automation : public ::testing::Test {
 protected:
  Outcome Start(const std::string& script, const std::string& env) {
    if (!script.empty()) WriteTextFile(dir.Join("script.txt"), script);
    std::string command = "cd " + ShellQuote(dir.path) + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                          env + (script.empty() ? "" : " TAVIRO_SCRIPT=script.txt") + " '" +
                          TAVIRO_BINARY_DIR "/tests/platform/user/user_demo' 2> err.txt";
    Outcome run;
    run.status = RunCommand(command);
    run.err = ReadTextFile(dir.Join("err.txt"));
    return run;
  }
  Outcome Headless(const std::string& script) { return Start(script, "TAVIRO_DRIVER=headless"); }

  std::string Read(const std::string& name) { return ReadTextFile(dir.Join(name)); }

  // The screenshot as 0x00RRGGBB pixels.
  std::vector<uint32_t> Png(const std::string& name, int* width, int* height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint32_t> out;
    if (!png_image_begin_read_from_file(&image, dir.Join(name).c_str())) return out;
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return out;
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    for (size_t i = 0; i + 2 < bytes.size(); i += 3)
      out.push_back((uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2]);
    return out;
  }

  TempDir dir;
};

const char kScript[] = R"(# the demo window, driven as a user would
expect "Demo" exists
expect "Nothing" absent
expect "Demo"/6 text "ready"
click "Demo"/5
expect "Demo"/6 text "clicks=1"
expect "Demo"/5 focus
type "ab\"c"
expect "Demo"/5 text "ab\"c"
key f2
expect "Demo"/6 text "f2"
key ctrl+w
expect "Demo"/class:DEMO_LABEL text "ctrl+w"
dblclick "Demo"/5
expect "Demo"/6 text "double"
screenshot shot.png
dump dump.txt
click 398 40
expect "Demo"/6 text "vscroll 0 0"
click 398 298
expect "Demo"/6 contains "vscroll 1"
expect "Demo"/5 enabled 1
show "Demo" maximize
dump max.txt
)";

TEST_F(Automation, ScriptDrivesTheDemoAndTheScreenshotHoldsItsPixels) {
  Outcome run = Headless(kScript);
  ASSERT_EQ(run.status, 0) << run.err;
  int width = 0, height = 0;
  std::vector<uint32_t> shot = Png("shot.png", &width, &height);
  ASSERT_EQ(width, 1024);
  ASSERT_EQ(height, 768);
  auto at = [&](int x, int y) { return shot[static_cast<size_t>(y) * width + x]; };
  // Main window at 10,10 (frame 4, caption 18): client from 14,32. The child at client 10,10
  // has a 1-pixel border, so its client area starts at 25,43.
  EXPECT_EQ(at(2, 2), 0x008080u);     // the desktop
  EXPECT_EQ(at(200, 20), 0x000080u);  // active caption
  EXPECT_EQ(at(10, 100), 0xC0C0C0u);  // sizing frame: 3-D light, highlight, border
  EXPECT_EQ(at(11, 100), 0xFFFFFFu);
  EXPECT_EQ(at(12, 100), 0xC0C0C0u);
  EXPECT_EQ(at(300, 250), 0xC0C0C0u);  // main client, COLOR_BTNFACE
  EXPECT_EQ(at(24, 42), 0x000000u);    // the child's border
  EXPECT_EQ(at(30, 48), 0x0000FFu);    // FillRect 0,0,40,40
  EXPECT_EQ(at(64, 82), 0x0000FFu);
  EXPECT_EQ(at(65, 83), 0xFFFFFFu);  // just outside it: the class brush
  EXPECT_EQ(at(75, 48), 0xFF0000u);  // LineTo from 50,5 ...
  EXPECT_EQ(at(174, 48), 0xFF0000u);
  EXPECT_EQ(at(175, 48), 0xFFFFFFu);  // ... without its end point 150,5
  EXPECT_EQ(at(185, 83), 0x00FF00u);  // the DIB's top row at 160,40
  EXPECT_EQ(at(188, 84), 0xFF0000u);  // its bottom row
  EXPECT_EQ(at(189, 84), 0xFFFFFFu);
  int ink = 0;
  for (int y = 63; y < 83; ++y)
    for (int x = 75; x < 125; ++x) ink += at(x, y) == 0;
  EXPECT_GT(ink, 20);                 // "Hello" at 50,20
  EXPECT_EQ(at(392, 34), 0xC0C0C0u);  // the scroll bar's up arrow: face and glyph
  EXPECT_EQ(at(397, 40), 0x000000u);

  std::string dump = Read("dump.txt");
  EXPECT_NE(dump.find("class=\"DEMO_MAIN\" id=0 text=\"Demo\" rect=10,10,410,310 "
                      "client=14,32,390,306 visible enabled active\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("\n  class=\"DEMO_CHILD\" id=5 text=\"ab\\\"c\" rect=24,42,224,142 "
                      "client=25,43,223,141 visible enabled focus\n"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("\n  class=\"DEMO_LABEL\" id=6 text=\"double\" rect=24,182,224,202"),
            std::string::npos)
      << dump;
  EXPECT_NE(dump.find("\ncursor: arrow\n"), std::string::npos) << dump;
  EXPECT_NE(Read("max.txt").find("text=\"Demo\" rect=-4,-4,1028,772 client=0,18,1008,768"),
            std::string::npos)
      << Read("max.txt");
}

TEST_F(Automation, DragsEndingOutsideEveryWindowKeepTracking) {
  // The thumb (at the top of the bar, 390..406 across) dragged far below the window still reaches
  // the end of the range, and the sizing corner dragged out over the desktop grows the window.
  Outcome run = Headless(
      "drag 398 56 398 700\n"
      "expect \"Demo\"/6 text \"vscroll 4 10\"\n"
      "drag 408 308 600 500\n"
      "dump dump.txt\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::string dump = Read("dump.txt");
  EXPECT_NE(dump.find("text=\"Demo\" rect=10,10,602,502 "), std::string::npos) << dump;
}

TEST_F(Automation, FailedExpectExitsOneAndSaysWhatWasFound) {
  Outcome run = Headless("expect \"Demo\"/6 text \"nope\"\nexpect \"Demo\"/77 exists\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("script:1:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("found \"ready\""), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("script:2:"), std::string::npos) << run.err;
}

TEST_F(Automation, ProgramEndingBeforeTheScriptExitsTwo) {
  Outcome run = Headless("close \"Demo\"\nexpect \"Demo\" exists\n");
  EXPECT_EQ(run.status, 2) << run.err;
}

TEST_F(Automation, CloseBoxClickEndsTheScriptCleanly) {
  // The close box of the main window: caption at 14..32, buttons 2 from its right edge.
  Outcome run = Headless("expect \"Demo\" exists\nclick 396 22\n");
  EXPECT_EQ(run.status, 0) << run.err;
}

TEST_F(Automation, BadScriptsAndMissingDisplayAreReported) {
  Outcome bad = Headless("expect \"Demo\" sideways\n");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("line 1"), std::string::npos) << bad.err;
  Outcome none = Start("", "TAVIRO_DRIVER=headless");
  EXPECT_NE(none.status, 0);
  EXPECT_NE(none.err.find("no display"), std::string::npos) << none.err;
}

TEST_F(Automation, SdlDriverRunsOffscreen) {
  // SDL's video back ends leave allocations in libraries they unload again, which a sanitizer
  // build cannot attribute or suppress; leak checking is off for this child only.
  Outcome run = Start(
      "click \"Demo\"/5\nexpect \"Demo\"/6 text \"clicks=1\"\ntype \"x\"\n"
      "expect \"Demo\"/5 text \"x\"\nscreenshot sdl.png\n",
      "TAVIRO_DRIVER=sdl SDL_VIDEODRIVER=offscreen TAVIRO_SCREEN=800x600 "
      "ASAN_OPTIONS=detect_leaks=0");
  ASSERT_EQ(run.status, 0) << run.err;
  int width = 0, height = 0;
  std::vector<uint32_t> shot = Png("sdl.png", &width, &height);
  ASSERT_EQ(width, 800);
  ASSERT_EQ(shot.size(), 800u * 600u);
  EXPECT_EQ(shot[48 * 800 + 30], 0x0000FFu);
}

}  // namespace
