// Script lines as the scripted user reads them: the wheel and drop commands, key combinations,
// which share the way modifiers are written, and points given in a window.
#include "platform/automation/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using taviro::automation::Command;
using taviro::automation::ParseScript;
using taviro::automation::PointIn;
using taviro::automation::Verb;

// Feeds single script lines to ParseScript and checks the Command fields they fill, then checks
// PointIn, which turns an offset in a window into a screen point. Lines that must parse go through
// One, which expects success and exactly one command; if none came it returns an empty Command, so
// the caller can go on without reading past the vector's end. Lines that must be refused go to
// ParseScript directly, and the error text is searched for the line number and the reason.
Command One(const std::string& line) {
  std::vector<Command> commands;
  std::string error;
  EXPECT_TRUE(ParseScript(line, &commands, &error)) << line << ": " << error;
  EXPECT_EQ(commands.size(), 1u) << line;
  return commands.empty() ? Command{} : commands[0];
}

TEST(ScriptParse, WheelTakesNotchesWithModifiers) {
  struct Case {
    const char* line;
    long notches;
    // Compared element by element, so the modifiers must come in the order written. Their names
    // match in either case.
    std::vector<int> modifiers;
  } cases[] = {
      {"wheel \"Demo\" -2", -2, {}},
      {"wheel \"Demo\"/5 3", 3, {}},
      {"wheel \"Demo\" shift+-1", -1, {VK_SHIFT}},
      {"wheel \"Demo\" Ctrl+Shift+4", 4, {VK_CONTROL, VK_SHIFT}},
      {"wheel \"Demo\" shift++1", 1, {VK_SHIFT}},
      {"wheel \"Demo\" +100", 100, {}},
  };
  // The last plus or minus before the digits is the sign and an earlier plus joins a modifier:
  // "shift++1" is Shift with 1, "shift+-1" is Shift with -1.
  for (const Case& c : cases) {
    Command command = One(c.line);
    EXPECT_EQ(command.verb, Verb::kWheel) << c.line;
    EXPECT_EQ(command.number, c.notches) << c.line;
    EXPECT_EQ(command.modifiers, c.modifiers) << c.line;
    EXPECT_EQ(command.target.title, "Demo") << c.line;
  }
  EXPECT_EQ(One("wheel \"Demo\"/5 1").target.id, 5);
  // At a point of the window, as a click takes it.
  Command at = One("wheel \"Demo\" 100 -20 ctrl+-2");
  // Two numbers ahead of the notches make a point. Its -20 stays negative here, because parsing
  // does not know the window's size.
  EXPECT_TRUE(at.inWindow);
  EXPECT_EQ(at.point.x, 100);
  EXPECT_EQ(at.point.y, -20);
  EXPECT_EQ(at.number, -2);
  EXPECT_EQ(at.modifiers, std::vector<int>{VK_CONTROL});
  EXPECT_FALSE(One("wheel \"Demo\" 1").inWindow);
}

// A plus sign joins modifiers to a key, so the plus key itself is written as a word. The keypad's
// keys have words of their own because their virtual-key codes differ.
TEST(ScriptParse, PlusAndMinusKeysOfTheMainKeyboardAndTheKeypad) {
  const struct {
    const char* line;
    int key;
  } cases[] = {{"key ctrl+plus", VK_OEM_PLUS},
               {"key ctrl+minus", VK_OEM_MINUS},
               {"key add", VK_ADD},
               {"key ctrl+subtract", VK_SUBTRACT}};
  for (const auto& c : cases) EXPECT_EQ(One(c.line).key, c.key) << c.line;
}

TEST(ScriptParse, DropTakesOneFileOrMore) {
  Command command = One("drop \"Demo\"/class:VIEW a.bmp \"with blank.gif\" /abs/c.pcx");
  EXPECT_EQ(command.verb, Verb::kDrop);
  EXPECT_EQ(command.target.className, "VIEW");
  // Quotes keep a name with a blank in one piece and are not part of it; relative names stay as
  // written.
  EXPECT_EQ(command.files, (std::vector<std::string>{"a.bmp", "with blank.gif", "/abs/c.pcx"}));
}

TEST(ScriptParse, ClicksAndDragsTakePointsInAWindow) {
  Command click = One("click \"Demo\"/class:VIEW -8 -24");
  EXPECT_EQ(click.verb, Verb::kClick);
  EXPECT_TRUE(click.hasTarget && click.inWindow);
  EXPECT_EQ(click.target.className, "VIEW");
  EXPECT_EQ(click.point.x, -8);
  EXPECT_EQ(click.point.y, -24);
  Command drag = One("drag \"Demo\" 10 20 -1 30");
  EXPECT_EQ(drag.verb, Verb::kDrag);
  EXPECT_TRUE(drag.hasTarget && drag.inWindow);
  EXPECT_EQ(drag.point2.x, -1);
  EXPECT_EQ(drag.point2.y, 30);
  // Without a window the two numbers are screen coordinates, so both flags stay clear.
  Command screen = One("dblclick 5 6");
  EXPECT_FALSE(screen.hasTarget || screen.inWindow);
  // Naming a window is not enough to set inWindow; a point must follow.
  EXPECT_FALSE(One("click \"Demo\"").inWindow);

  // From the left and top edges, or from the right and bottom ones when negative.
  struct Case {
    POINT offset;
    POINT screen;
  } cases[] = {
      {{0, 0}, {40, 30}},
      {{8, 12}, {48, 42}},
      {{-1, -1}, {807, 605}},
      {{-8, 5}, {800, 35}},
  };
  // The right and bottom edges lie just outside the window, so -1,-1 gives 808 - 1 = 807 and 606 -
  // 1 = 605, the last pixel inside. Each axis is judged by its own sign: -8,5 gives 808 - 8 = 800
  // across and 30 + 5 = 35 down.
  const RECT window = {40, 30, 808, 606};
  for (const Case& c : cases) {
    POINT p = PointIn(window, c.offset);
    EXPECT_EQ(p.x, c.screen.x) << c.offset.x << "," << c.offset.y;
    EXPECT_EQ(p.y, c.screen.y) << c.offset.x << "," << c.offset.y;
  }
}

// The number of arguments picks the message: "1 2" after the window gets the short wheel form, "1
// x 2" the one with X Y. Notches of 0 and 101 are refused, while 100 passes in the wheel test
// above.
TEST(ScriptParse, BadWheelDropAndKeyLinesNameWhatIsWrong) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"wheel \"Demo\"", "wheel takes a window and notches"},
      {"wheel \"Demo\" 1 2", "wheel takes a window and notches"},
      {"wheel \"Demo\" 1 x 2", "wheel takes a window, X Y and notches"},
      {"wheel \"Demo\" 0", "notches"},
      {"wheel \"Demo\" 101", "notches"},
      {"wheel \"Demo\" up", "notches"},
      {"wheel \"Demo\" meta+1", "unknown modifier meta"},
      {"wheel Demo 1", "a window is named by its title in quotes"},
      {"drop \"Demo\"", "drop takes a window and one file or more"},
      {"drop \"Demo\" \"\"", "drop takes file names"},
      {"key ctrl+", "unknown key"},
      {"key hyper+a", "unknown modifier hyper"},
      {"click \"Demo\" 1", "click takes a window, X Y, or a window and X Y"},
      {"click \"Demo\" 1 two", "click takes a window and X Y"},
      {"drag \"Demo\" 1 2 3", "drag takes X1 Y1 X2 Y2, or a window"},
      {"drag 1 2 3 4 5", "drag takes X1 Y1 X2 Y2, or a window"},
  };
  for (const Case& c : cases) {
    // Made anew for each line, so a message left by an earlier case cannot satisfy the searches
    // below.
    std::vector<Command> commands;
    std::string error;
    EXPECT_FALSE(ParseScript(c.line, &commands, &error)) << c.line;
    EXPECT_NE(error.find("line 1: "), std::string::npos) << c.line << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
  }
  // The counterpart to the refused key lines: the last part is the key, given as the capital's
  // code though typed small, and the parts before it are modifiers.
  Command key = One("key ctrl+shift+a");
  EXPECT_EQ(key.key, 'A');
  EXPECT_EQ(key.modifiers, (std::vector<int>{VK_CONTROL, VK_SHIFT}));
}

}  // namespace
