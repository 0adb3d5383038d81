// The help file's topics and the help window that WinHelp opens, jumps in and closes.
#include "platform/user/winhelp_internal.h"
#include "platform/win32.h"
#include "tests/support/run_script.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
