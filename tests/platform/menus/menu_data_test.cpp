// Menus as data: the program's menu 100 as LoadMenu builds it, and the item operations with
// their documented results.
#include "platform/user/menu_internal.h"
#include "platform/win32.h"
#include "resources/resources_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises the menu calls directly on handles, with no window or message loop involved. Tests
// that use the fixture get a newly loaded menu 100 each, so an item greyed or checked in one test
// cannot affect the next. The fixture owns that handle: TearDown destroys it and expects success,
// so a test body must leave it alive. The other tests build their own menus or pass plain strings
// to the text helpers.
class MenuData : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTaviroResources();
    menu = LoadMenu(nullptr, MAKEINTRESOURCE(100));
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override { EXPECT_TRUE(DestroyMenu(menu)); }
  HMENU menu = nullptr;
};

// The flags decide whether item is a position or a command id. The buffer size includes the
// terminator, so texts of up to 63 characters are compared whole.
std::string Text(HMENU menu, UINT item, UINT flags) {
  char buffer[64];
  GetMenuString(menu, item, buffer, sizeof(buffer), flags);
  return buffer;
}

TEST_F(MenuData, LoadsTheProgramMenu) {
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(Text(menu, 1, MF_BYPOSITION), "&View");
  HMENU view = GetSubMenu(menu, 1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(GetMenuItemCount(view), 19);
  EXPECT_EQ(GetMenuItemID(view, 1), 107u);
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the C
  // of Ctrl would become part of \x08.
  EXPECT_EQ(Text(view, 1, MF_BYPOSITION),
            "&Next Picture \x08"
            "Ctrl+W");
  EXPECT_EQ(GetMenuItemID(menu, 0), UINT(-1));  // a popup has no command
  EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION) & MF_POPUP, UINT(MF_POPUP));
  // For an item with a popup, the flags are in the low byte and the popup's item count is in the
  // byte above, so the shift leaves 14 for the first popup.
  EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION) >> 8, 14u);
  EXPECT_EQ(GetSubMenu(menu, 3), nullptr);
  EXPECT_EQ(GetSubMenu(view, 0), nullptr);
}

// The steps share one menu and depend on their order: the second expects MF_GRAYED as the previous
// state because the first set it. Command 107 sits in a popup while the bar's handle is passed, so
// lookup by command has to descend into popups.
TEST_F(MenuData, EnableReturnsThePreviousState) {
  struct Step {
    UINT item, flags;
    BOOL previous;
    UINT state;
  } steps[] = {
      {107, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, MF_GRAYED},
      {107, MF_BYCOMMAND | MF_GRAYED | MF_DISABLED, MF_GRAYED, MF_GRAYED | MF_DISABLED},
      {107, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED | MF_DISABLED, MF_ENABLED},
      {999, MF_BYCOMMAND | MF_GRAYED, -1, UINT(-1)},  // no such command
  };
  for (const Step& step : steps) {
    EXPECT_EQ(EnableMenuItem(menu, step.item, step.flags), step.previous) << step.item;
    EXPECT_EQ(GetMenuState(menu, step.item, MF_BYCOMMAND), step.state) << step.item;
  }
  // By position within the popup, and on the bar itself.
  HMENU file = GetSubMenu(menu, 0);
  // Position 2 of this popup is command 113. Setting it by position and reading it by command
  // through the bar shows that both routes reach the same item.
  EXPECT_EQ(EnableMenuItem(file, 2, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(menu, 113, MF_BYCOMMAND), UINT(MF_GRAYED));
  // The popup has 14 items at positions 0 to 13, so 14 is the first invalid one.
  EXPECT_EQ(EnableMenuItem(file, 14, MF_BYPOSITION | MF_GRAYED), -1);
}

TEST_F(MenuData, ChecksAndBadHandles) {
  EXPECT_EQ(CheckMenuItem(menu, 111, MF_BYCOMMAND | MF_CHECKED), DWORD(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 111, MF_BYCOMMAND | MF_UNCHECKED), DWORD(MF_CHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 999, MF_BYCOMMAND), DWORD(-1));
  // A non-null pointer that no menu call returned, so a mere null check would not be enough to
  // reject it.
  HMENU bogus = reinterpret_cast<HMENU>(&menu);
  EXPECT_FALSE(IsMenu(bogus));
  EXPECT_EQ(GetMenuItemCount(bogus), -1);
  EXPECT_EQ(EnableMenuItem(bogus, 107, MF_GRAYED), -1);
  EXPECT_FALSE(DestroyMenu(bogus));
  EXPECT_EQ(LoadMenu(nullptr, MAKEINTRESOURCE(12345)), nullptr);
}

TEST(MenuBuild, AppendsAndDestroysWithPopups) {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(popup, MF_STRING, 7, "&Seven\tCtrl+7"));
  ASSERT_TRUE(AppendMenu(popup, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Numbers"));
  // A bar holding itself would form a cycle, so the append has to be refused.
  EXPECT_FALSE(AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(bar), "self"));
  EXPECT_EQ(GetMenuState(bar, 7, MF_BYCOMMAND), 0u);
  EXPECT_EQ(GetMenuState(popup, 1, MF_BYPOSITION), UINT(MF_SEPARATOR));
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(popup));  // went with its bar
}

// Tab and \x08 both separate the shortcut, and the blank before the separator is dropped from the
// label. "&Help F1" has neither character, so F1 stays in the label. The mnemonic is reported in
// upper case, skips "&&", and is 0 when no character follows the ampersand.
TEST(MenuText, SplitsShortcutsAndFindsMnemonics) {
  struct Row {
    const char* text;
    const char* label;
    const char* shortcut;
    char mnemonic;
  } rows[] = {
      {"Next Picture \x08"
       "Ctrl+W",
       "Next Picture", "Ctrl+W", 0},
      {"&Open\tCtrl+O", "&Open", "Ctrl+O", 'O'},
      {"Save List &As..", "Save List &As..", "", 'A'},
      {"Fish && &Chips", "Fish && &Chips", "", 'C'},
      {"&Help F1", "&Help F1", "", 'H'},
      {"trailing &", "trailing &", "", 0},
  };
  for (const Row& row : rows) {
    std::string label, shortcut;
    taviro::user::SplitItemText(row.text, &label, &shortcut);
    EXPECT_EQ(label, row.label);
    EXPECT_EQ(shortcut, row.shortcut);
    EXPECT_EQ(taviro::user::MnemonicOf(row.text), row.mnemonic) << row.text;
  }
}

}  // namespace
