// The help file's topics and the help window that WinHelp opens, jumps in and closes.
#include "platform/user/winhelp_internal.h"
#include "platform/win32.h"
#include "tests/support/run_script.h"

#include <gtest/gtest.h>

#include "platform/drivers/driver.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// "#topic" with a number and a title opens a topic. Lines starting with ";" or another "#" word
// are left out of its text.
const char kHelp[] =
    "; a comment\n"
    "#topic 0 Contents\n"
    "First line\n"
    "\n"
    "  indented\n"
    "  3  Export\n"
    "#reserved line\n"
    "\n"
    "#topic 3 Export\n"
    "Export text\n";

TEST(HelpFile, ReadsTopicsAndSkipsCommentsAndReservedLines) {
  TempDir dir;
  WriteTextFile(dir.Join("help.hlp"), kHelp);
  std::vector<taviro::user::HelpTopic> topics;
  ASSERT_TRUE(taviro::user::ReadHelpFile(dir.Join("help.hlp").c_str(), &topics));
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_EQ(topics[0].number, 0);
  EXPECT_EQ(topics[0].title, "Contents");
  // The blank line inside the topic is kept, but the one just before the next "#topic" is not.
  EXPECT_EQ(topics[0].lines,
            (std::vector<std::string>{"First line", "", "  indented", "  3  Export"}));
  EXPECT_EQ(topics[1].number, 3);
  EXPECT_EQ(topics[1].lines, (std::vector<std::string>{"Export text"}));
  EXPECT_FALSE(taviro::user::ReadHelpFile(dir.Join("missing.hlp").c_str(), &topics));
  WriteTextFile(dir.Join("empty.hlp"), "; nothing\n");
  // A readable file without a single topic counts as a failure, like a missing one.
  EXPECT_FALSE(taviro::user::ReadHelpFile(dir.Join("empty.hlp").c_str(), &topics));
}

// Returns the title and lines that control 3 of the help window shows. The text for a missing
// window makes a failed comparison explain itself.
std::string ViewText() {
  HWND help = FindWindow(nullptr, "Taviro Help");
  if (help == nullptr) return "<no window>";
  char text[256] = "";
  GetWindowText(GetDlgItem(help, 3), text, sizeof(text));
  return text;
}

TEST(HelpWindow, OpensJumpsAndQuits) {
  setenv("TAVIRO_DRIVER", "headless", 1);
  TempDir dir;
  std::string file = dir.Join("help.hlp");
  WriteTextFile(file, kHelp);
  ASSERT_TRUE(WinHelp(nullptr, file.c_str(), HELP_CONTENTS, 0));
  EXPECT_EQ(ViewText(), "Contents\nFirst line\n\n  indented\n  3  Export");
  // A click on the contents line that names topic 3 leads there; Back returns.
  HWND help = FindWindow(nullptr, "Taviro Help");
  HWND view = GetDlgItem(help, 3);
  // The 3 that is multiplied is the index of "  3  Export" among the topic's lines, counted from
  // 0. The click lands at y = 28 + 45 + 5 = 78.
  SendMessage(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 28 + 3 * 15 + 5));
  EXPECT_EQ(ViewText(), "Export\nExport text");
  // Sends what a click on control 2, the Back button, would send to its parent.
  SendMessage(help, WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), (LPARAM)GetDlgItem(help, 2));
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(ViewText().rfind("Contents", 0), 0u);
  ASSERT_TRUE(WinHelp(nullptr, file.c_str(), HELP_CONTEXT, 3));
  EXPECT_EQ(ViewText(), "Export\nExport text");
  // The call still succeeds for a topic number the file does not have.
  ASSERT_TRUE(WinHelp(nullptr, file.c_str(), HELP_CONTEXT, 42));  // unknown: the contents
  EXPECT_EQ(ViewText().rfind("Contents", 0), 0u);
  EXPECT_TRUE(WinHelp(nullptr, file.c_str(), HELP_QUIT, 0));
  // HELP_QUIT has to destroy the window, not just hide it, or the search by title would still find
  // it.
  EXPECT_EQ(FindWindow(nullptr, "Taviro Help"), nullptr);
  EXPECT_FALSE(WinHelp(nullptr, file.c_str(), 0x7777, 0));  // an unknown command
}

// Lines marked for one system are that system's only: examples name its paths.
TEST(HelpFile, LinesMarkedForASystemShowOnItAlone) {
  TempDir dir;
  WriteTextFile(dir.Join("help.hlp"),
                "#topic 0 Contents\n"
                "Type\n"
                "#windows c:\\pics\\*.gif\n"
                "#posix /home/anna/pics/*.gif\n"
                "#posix\n"
                "#posixly not a mark\n"
                "#posix ; a comment still\n"
                "#windows #topic 9 not a topic\n"
                "end\n");
  std::vector<taviro::user::HelpTopic> topics;
  ASSERT_TRUE(taviro::user::ReadHelpFile(dir.Join("help.hlp").c_str(), &topics));
  ASSERT_EQ(topics.size(), 1u);
#ifdef _WIN32
  EXPECT_EQ(topics[0].lines, (std::vector<std::string>{"Type", "c:\\pics\\*.gif", "end"}));
#else
  EXPECT_EQ(topics[0].lines,
            (std::vector<std::string>{"Type", "/home/anna/pics/*.gif", "", "end"}));
#endif
}

// The links of the contents: green, Tab and Shift+Tab choose one (round the end), Enter opens it.
TEST(HelpWindow, LinksAreGreenAndReachedByTabAndEnter) {
  setenv("TAVIRO_DRIVER", "headless", 1);
  TempDir dir;
  std::string file = dir.Join("help.hlp");
  WriteTextFile(file,
                "#topic 0 Contents\n"
                "Topics:\n"
                "  3  Export\n"
                "  4  Lists\n"
                "#topic 3 Export\nExport text\n"
                "#topic 4 Lists\nLists text\n");
  ASSERT_TRUE(WinHelp(nullptr, file.c_str(), HELP_CONTENTS, 0));
  HWND help = FindWindow(nullptr, "Taviro Help");
  HWND view = GetDlgItem(help, 3);
  ASSERT_NE(view, nullptr);
  UpdateWindow(help);
  RECT r;
  GetWindowRect(view, &r);
  int width = 0, height = 0;
  std::vector<uint32_t> screen = taviro::drivers::ComposeScreen(&width, &height);
  auto greenIn = [&](int line) {  // green pixels on a text line of the view
    int count = 0;
    int top = r.top + 2 + 28 + line * 15;
    for (int y = top; y < top + 15 && y < height; ++y)
      for (int x = r.left; x < r.right && x < width; ++x)
        count += screen[size_t(y) * width + x] == 0x008000;
    return count;
  };
  EXPECT_EQ(greenIn(0), 0);  // "Topics:" is text
  EXPECT_GT(greenIn(1), 20);
  EXPECT_GT(greenIn(2), 20);

  SetFocus(view);
  auto key = [&](int vk) { SendMessage(view, WM_KEYDOWN, vk, 1); };
  key(VK_RETURN);  // no link chosen yet: nothing
  EXPECT_EQ(ViewText().rfind("Contents", 0), 0u);
  key(VK_TAB);
  key(VK_TAB);
  key(VK_RETURN);
  EXPECT_EQ(ViewText(), "Lists\nLists text");
  SendMessage(help, WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), (LPARAM)GetDlgItem(help, 2));  // Back
  EXPECT_EQ(ViewText().rfind("Contents", 0), 0u);
  key(VK_TAB);
  key(VK_TAB);
  key(VK_TAB);  // round the end to the first again
  key(VK_RETURN);
  EXPECT_EQ(ViewText(), "Export\nExport text");
  SendMessage(help, WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), (LPARAM)GetDlgItem(help, 2));
  auto shift = [](bool down) {  // the key state follows the messages taken from the queue
    taviro::user::KeyEvent(VK_SHIFT, down);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  };
  shift(true);
  key(VK_TAB);  // Shift+Tab from none: the last link
  shift(false);
  key(VK_RETURN);
  EXPECT_EQ(ViewText(), "Lists\nLists text");
  EXPECT_TRUE(WinHelp(nullptr, file.c_str(), HELP_QUIT, 0));
}

// The program's own help: its Keys topic names every key in two columns, and the examples name
// paths of the system it is read on.
TEST(ProgramHelp, KeysInColumnsAndExamplesOfThisSystem) {
  std::vector<taviro::user::HelpTopic> topics;
  ASSERT_TRUE(taviro::user::ReadHelpFile(TAVIRO_HELP_FILE, &topics));
  const taviro::user::HelpTopic* keys = nullptr;
  for (const auto& topic : topics)
    if (topic.title == "Keys") keys = &topic;
  ASSERT_NE(keys, nullptr);
  std::string all;
  for (const std::string& line : keys->lines) {
    all += line + "\n";
    if (line.rfind("  ", 0) != 0) continue;  // a heading
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 1) << line;
  }
  for (const char* want : {"Ctrl+F\t", "Ctrl+W\t", "Ctrl+E\t", "Ctrl+L\t", "Ctrl+J\t", "Ctrl+T\t",
                           "F1\t", "Arrow keys\t", "Page Up\t", "Page Down\t", "Home\t", "End\t",
                           "Wheel\t", "Shift+Wheel\t", "Tab\t", "Enter\t", "Esc\t", "Alt+F4\t"})
    EXPECT_NE(all.find(want), std::string::npos) << want;
  for (const auto& topic : topics)
    for (const std::string& line : topic.lines) {
#ifdef _WIN32
      EXPECT_EQ(line.find("/home/"), std::string::npos) << line;
#else
      EXPECT_EQ(line.find("c:\\"), std::string::npos) << line;
      EXPECT_EQ(line.find("a:\\"), std::string::npos) << line;
#endif
    }
}

}  // namespace
