// Script lines as the scripted user reads them: the wheel and drop commands, and key
// combinations, which share the way modifiers are written.
#include "platform/automation/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using taviro::automation::Command;
using taviro::automation::ParseScript;
using taviro::automation::Verb;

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
    std::vector<int> modifiers;
  } cases[] = {
      {"wheel \"Demo\" -2", -2, {}},
      {"wheel \"Demo\"/5 3", 3, {}},
      {"wheel \"Demo\" shift+-1", -1, {VK_SHIFT}},
      {"wheel \"Demo\" Ctrl+Shift+4", 4, {VK_CONTROL, VK_SHIFT}},
      {"wheel \"Demo\" shift++1", 1, {VK_SHIFT}},
      {"wheel \"Demo\" +100", 100, {}},
  };
  for (const Case& c : cases) {
    Command command = One(c.line);
    EXPECT_EQ(command.verb, Verb::kWheel) << c.line;
    EXPECT_EQ(command.number, c.notches) << c.line;
    EXPECT_EQ(command.modifiers, c.modifiers) << c.line;
    EXPECT_EQ(command.target.title, "Demo") << c.line;
  }
  EXPECT_EQ(One("wheel \"Demo\"/5 1").target.id, 5);
}

TEST(ScriptParse, DropTakesOneFileOrMore) {
  Command command = One("drop \"Demo\"/class:VIEW a.bmp \"with blank.gif\" /abs/c.pcx");
  EXPECT_EQ(command.verb, Verb::kDrop);
  EXPECT_EQ(command.target.className, "VIEW");
  EXPECT_EQ(command.files, (std::vector<std::string>{"a.bmp", "with blank.gif", "/abs/c.pcx"}));
}

TEST(ScriptParse, BadWheelDropAndKeyLinesNameWhatIsWrong) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"wheel \"Demo\"", "wheel takes a window and notches"},
      {"wheel \"Demo\" 0", "notches"},
      {"wheel \"Demo\" 101", "notches"},
      {"wheel \"Demo\" up", "notches"},
      {"wheel \"Demo\" meta+1", "unknown modifier meta"},
      {"wheel Demo 1", "a window is named by its title in quotes"},
      {"drop \"Demo\"", "drop takes a window and one file or more"},
      {"drop \"Demo\" \"\"", "drop takes file names"},
      {"key ctrl+", "unknown key"},
      {"key hyper+a", "unknown modifier hyper"},
  };
  for (const Case& c : cases) {
    std::vector<Command> commands;
    std::string error;
    EXPECT_FALSE(ParseScript(c.line, &commands, &error)) << c.line;
    EXPECT_NE(error.find("line 1: "), std::string::npos) << c.line << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
  }
  Command key = One("key ctrl+shift+a");
  EXPECT_EQ(key.key, 'A');
  EXPECT_EQ(key.modifiers, (std::vector<int>{VK_CONTROL, VK_SHIFT}));
}

}  // namespace
