// The menu as a user works it: scripts drive menu_demo through the headless driver; its log
// shows WM_INITMENUPOPUP and WM_COMMAND, the dumps show the open popup.
#include "tests/support/run_script.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  const char* script;     // DUMP and SHOT stand for files of the scratch directory
  const char* log;        // the whole log the demo writes
  const char* dumpHas;    // a line the dump must hold ("" for none)
  bool dumpHasMenu;       // whether the dump holds a "menu:" line at all
  const char* help = "";  // the help file the demo opens for Help: "" none, "good", "missing"
};

const char kViewGrey[] =
    "menu: \"&First Picture \\tCtrl+F\" grey \"&Next Picture \\tCtrl+W\" grey \"&Previous "
    "Picture \\tCtrl+E\" grey \"&Last Picture \\tCtrl+L\" grey \"&Jump to ... \\tCtrl+J\" grey "
    "\"Ne&xt Page \\tCtrl+PgDn\" enabled \"Previous Pa&ge \\tCtrl+PgUp\" enabled "
    "\"Zoom &In \\tCtrl++\" enabled \"Zoom &Out \\tCtrl+-\" enabled \"&Actual Size \\tCtrl+0\" "
    "enabled \"F&ull Screen \\tF11\" enabled "
    "\"&Rotate Right \\tCtrl+R\" enabled \"Rotate L&eft \\tCtrl+Shift+R\" enabled \"Flip "
    "&Horizontal\" "
    "enabled \"Flip &Vertical\" enabled \"Slide Sho&w \\tF12\" enabled "
    "\"&Single Picture..\" enabled \"Fi&t to Window \\tCtrl+T\" enabled \"Tool &Dialog\" grey";

const Case kCases[] = {
    // Greying decided in WM_INITMENUPOPUP shows in the popup and stops the accelerator.
    {"GreyItemsAndBlockedAccelerator",
     "key alt+v\ndump DUMP\nscreenshot SHOT\nkey escape\nkey escape\nkey ctrl+w\n"
     "expect \"Menu Demo\" exists\n",
     "initpopup 1 19\ninitpopup 1 19\n", kViewGrey, true},
    // Alt+F and the mnemonic N choose New List; afterwards Ctrl+W is enabled and sent with 1.
    {"MnemonicThenAccelerator", "key alt+f\nkey n\nkey ctrl+w\n",
     "initpopup 0 14\ncommand 101 0\ninitpopup 1 19\ncommand 107 1\n", "", false},
    // Escape closes the popup, a second one the menu; F10, arrows and Enter choose Help > Help;
    // Enter on a grey item does nothing.
    {"EscapeArrowsAndEnter",
     "key alt+h\nkey escape\ndump DUMP\nkey escape\nkey alt+v\nkey enter\nkey escape\n"
     "key escape\nkey f10\nkey right\nkey right\nkey down\nkey down\nkey enter\n",
     "initpopup 2 2\ninitpopup 1 19\ninitpopup 2 2\ncommand 112 0\n", "", false},
    // F1 is an accelerator without a modifier; Help is never grey.
    {"FunctionKeyAccelerator", "key f1\n", "initpopup 2 2\ncommand 112 1\n", "", false},
    // A click on the bar opens File; a click on "Options.." chooses it; a click outside closes.
    {"MouseChoosesAndClickOutsideCloses",
     "click 54 71\ndump DUMP\nclick 64 301\nclick 54 71\nclick 300 250\nkey ctrl+w\n",
     "initpopup 0 14\ncommand 104 0\ninitpopup 0 14\ninitpopup 1 19\n",
     "menu: \"&New List..\" enabled \"&Load List..\" enabled \"&Save List\" grey \"Save List "
     "&As..\" grey \"&Export List...\" grey \"Sor&t List..\" grey \"&Copy Files..\" enabled "
     "\"&Move Files..\" enabled "
     "\"&Delete Files..\" enabled \"&Undo \\tCtrl+Z\" enabled \"&Remove Missing Entries\" enabled "
     "\"Add &Folder..\" enabled "
     "\"&Options..\" enabled \"&Quit\" enabled",
     true},
    // A press on the desktop, outside the program's window, closes a popup and the bar alone
    // without a command; the keys reach the window again.
    {"ClickOnTheDesktopCloses",
     "click 54 71\nclick 700 500\ndump DUMP\nkey ctrl+w\nkey f10\nclick 700 500\nkey ctrl+w\n",
     "initpopup 0 14\ninitpopup 1 19\ninitpopup 1 19\n", "", false},
    // Alt alone highlights the bar and Alt again leaves it: the next keys reach the window.
    {"AltAloneTogglesTheBar",
     "key alt\ndump DUMP\nkey alt\nkey ctrl+w\nkey alt\nkey down\nkey escape\nkey escape\n",
     "initpopup 1 19\ninitpopup 0 14\n", "", false},
    // Escape in a popup (opened by a click or from the bar) goes back to its highlighted bar
    // item: Right moves along the bar without opening, Down and Enter open again. A second
    // Escape leaves the menu, so that Ctrl+W reaches the accelerators (which init View).
    {"EscapeGoesBackToTheBar",
     "click 54 71\nkey escape\ndump DUMP\nkey right\nkey down\nkey escape\nkey enter\n"
     "key escape\nkey escape\nkey ctrl+w\nexpect \"Menu Demo\" exists\n",
     "initpopup 0 14\ninitpopup 1 19\ninitpopup 1 19\ninitpopup 1 19\n", "", false},
    // Alt with a letter on the highlighted bar opens that item's popup and keeps the menu.
    {"AltLetterOnTheBarOpensItsPopup",
     "key alt+f\nkey escape\nkey alt+v\ndump DUMP\nkey escape\nkey escape\n",
     "initpopup 0 14\ninitpopup 1 19\n", kViewGrey, true},
    // Help opens the help window on its contents; About closes it again.
    {"HelpWindowOpensAndQuits",
     "key f1\nexpect \"Taviro Help\"/3 contains \"Topics:\"\nscreenshot SHOT\n"
     "click 80 52\nkey alt+h\nkey a\nexpect \"Taviro Help\" absent\n",
     "initpopup 2 2\ncommand 112 1\ninitpopup 2 2\ncommand 110 0\n", "", false, "good"},
    // A help file that cannot be read is reported in a box.
    {"MissingHelpFileIsReported",
     "key f1\nexpect \"Help\"/65535 contains \"Cannot open the help file\"\nkey enter\n"
     "expect \"Help\" absent\nexpect \"Taviro Help\" absent\n",
     "initpopup 2 2\ncommand 112 1\n", "", false, "missing"},
};

class MenuScript : public testing::TestWithParam<Case> {};

TEST_P(MenuScript, Runs) {
  const Case& c = GetParam();
  TempDir scratch;
  std::string script = c.script;
  auto replace = [&](const std::string& from, const std::string& to) {
    for (size_t at = script.find(from); at != std::string::npos; at = script.find(from, at + 1))
      script.replace(at, from.size(), to);
  };
  replace("DUMP", "\"" + scratch.Join("dump.txt") + "\"");
  std::string shot = std::string(TAVIRO_BINARY_DIR) + "/menu-shots/" + c.name + ".png";
  std::filesystem::create_directories(std::string(TAVIRO_BINARY_DIR) + "/menu-shots");
  replace("SHOT", "\"" + shot + "\"");
  std::string arguments = ShellQuote(scratch.Join("log.txt"));
  if (std::string(c.help) == "good")
    arguments += " " + ShellQuote(std::string(TAVIRO_SOURCE_DIR) + "/resources/TAVIRO_E.HLP");
  else if (std::string(c.help) == "missing")
    arguments += " " + ShellQuote(scratch.Join("NOHELP.HLP"));
  int status = scripttest::RunScripted(MENU_DEMO, arguments, script, scratch.path, scratch.path);
  EXPECT_EQ(status, 0) << ReadTextFile(scratch.Join("stderr.txt"));
  EXPECT_EQ(ReadTextFile(scratch.Join("log.txt")), c.log);
  std::string dump = ReadTextFile(scratch.Join("dump.txt"));
  if (script.find("dump") != std::string::npos) {
    EXPECT_FALSE(dump.empty());
    EXPECT_EQ(dump.find("menu:") != std::string::npos, c.dumpHasMenu) << dump;
    if (*c.dumpHas) {
      EXPECT_NE(dump.find(std::string(c.dumpHas) + "\n"), std::string::npos) << dump;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, MenuScript, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
