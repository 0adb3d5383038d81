// Menu 100 and accelerator table 100 of taviro.rc.
#include "platform/resources/resources.h"
#include "resources/resources_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using taviro::res::FindResource;

// Compares the registered menu 100 and accelerator table 100 with lists written out here. Each
// test registers the resources, looks one up by type and number, and casts its data pointer to the
// structure for that type. Entries are compared by index, so a moved entry fails just as a changed
// one does. The accelerator commands are ids from the menu list, so renumbering such a menu item
// means changing both lists.
constexpr UINT kPopupFlag = 0x10;

// One expected command. Flags and child count have no field because the test wants zero for both
// in every item.
struct Item {
  UINT id;
  std::string text;
};
struct Popup {
  std::string text;
  std::vector<Item> items;
};

TEST(ProgramMenu, PopupsItemsCommandsAndTexts) {
  RegisterTaviroResources();
  const taviro::res::Resource* resource = FindResource(taviro::res::kMenu, 100);
  ASSERT_NE(resource, nullptr);
  // The cast checks nothing at run time; it holds only because the lookup above asked for kMenu.
  const auto* menu = static_cast<const taviro::res::Menu*>(resource->data);
  // The literals are split after \x08 because a hex escape takes in every hex digit that follows.
  // Written as one, "\x08Ctrl" would read the C as part of the escape (0x8C), and "\x08F11" would
  // swallow all of F11.
  const std::vector<Popup> want = {
      {"&File",
       {{101, "&New List.."},
        {102, "&Load List.."},
        {113, "&Save List"},
        {114, "Save List &As.."},
        {116, "&Export List..."},
        {135, "Sor&t List.."},
        {125, "&Copy Files.."},
        {126, "&Move Files.."},
        {127, "&Delete Files.."},
        {128,
         "&Undo \x08"
         "Ctrl+Z"},
        {129, "&Remove Missing Entries"},
        {130, "Add &Folder.."},
        {104, "&Options.."},
        {105, "&Quit"}}},
      {"&View",
       {{106,
         "&First Picture \x08"
         "Ctrl+F"},
        {107,
         "&Next Picture \x08"
         "Ctrl+W"},
        {108,
         "&Previous Picture \x08"
         "Ctrl+E"},
        {103,
         "&Last Picture \x08"
         "Ctrl+L"},
        {115,
         "&Jump to ... \x08"
         "Ctrl+J"},
        {145,
         "Ne&xt Page \x08"
         "Ctrl+PgDn"},
        {146,
         "Previous Pa&ge \x08"
         "Ctrl+PgUp"},
        {118,
         "Zoom &In \x08"
         "Ctrl++"},
        {119,
         "Zoom &Out \x08"
         "Ctrl+-"},
        {120,
         "&Actual Size \x08"
         "Ctrl+0"},
        {137,
         "F&ull Screen \x08"
         "F11"},
        {121,
         "&Rotate Right \x08"
         "Ctrl+R"},
        {122,
         "Rotate L&eft \x08"
         "Ctrl+Shift+R"},
        {123, "Flip &Horizontal"},
        {124, "Flip &Vertical"},
        {138,
         "Slide Sho&w \x08"
         "F12"},
        {109, "&Single Picture.."},
        {117,
         "Fi&t to Window \x08"
         "Ctrl+T"},
        {111, "Tool &Dialog"}}},
      {"&Help", {{110, "&About"}, {112, "&Help F1"}}},
  };
  // Stops the test on a mismatch, since the loop below indexes items by the length of the wanted
  // list.
  ASSERT_EQ(menu->itemCount, 3);
  for (size_t p = 0; p < want.size(); ++p) {
    const taviro::res::MenuItem& popup = menu->items[p];
    EXPECT_EQ(popup.text, want[p].text);
    EXPECT_EQ(popup.flags, kPopupFlag);  // no greying, no check marks
    // Bounds the inner loop in the same way. The popup's text is added by hand because the trace
    // is only set per item.
    ASSERT_EQ(popup.childCount, static_cast<int>(want[p].items.size())) << want[p].text;
    for (size_t i = 0; i < want[p].items.size(); ++i) {
      const taviro::res::MenuItem& item = popup.children[i];
      SCOPED_TRACE(want[p].items[i].text);
      EXPECT_EQ(item.id, want[p].items[i].id);
      EXPECT_EQ(item.text, want[p].items[i].text);
      EXPECT_EQ(item.flags, 0u);  // a plain string item: no separator, no check, not grey
      // No item opens a further submenu, so comparing two levels covers the whole menu.
      EXPECT_EQ(item.childCount, 0);
    }
  }
}

TEST(ProgramAccelerators, ControlLettersF1TheZoomAndThePageKeys) {
  RegisterTaviroResources();
  const taviro::res::Resource* resource = FindResource(taviro::res::kAccelerators, 100);
  ASSERT_NE(resource, nullptr);
  const auto* table = static_cast<const taviro::res::Accelerators*>(resource->data);
  // The bits add up: Ctrl with a key is 0x01 | 0x08 | 0x02 = 0x0B, and Ctrl+Shift is 0x0F. With
  // kVirt set, key is a virtual-key code, so 'F' means the F key and not a typed capital.
  constexpr BYTE kVirt = 0x01, kNoInvert = 0x02, kShift = 0x04, kControl = 0x08;
  struct Key {
    BYTE fVirt;
    WORD key;
    WORD cmd;
  };
  // Modifiers have to match exactly, so a key that works with and without Shift needs two entries,
  // as 0xBB does for 118. Ctrl+R (121) and Ctrl+Shift+R (122) differ in the kShift bit alone.
  const std::vector<Key> want = {
      {kVirt | kControl | kNoInvert, 'F', 106},
      {kVirt | kControl | kNoInvert, 'W', 107},
      {kVirt | kControl | kNoInvert, 'E', 108},
      {kVirt | kControl | kNoInvert, 'L', 103},
      {kVirt | kControl | kNoInvert, 'J', 115},
      {kVirt | kNoInvert, 0x70 /* VK_F1 */, 112},
      {kVirt | kNoInvert, 0x7B /* VK_F12 */, 138},
      {kVirt | kControl | kNoInvert, 'T', 117},
      {kVirt | kNoInvert, 0x7A /* VK_F11 */, 137},
      // Zoom In: the main keyboard's plus key with Ctrl (Shift or not), the keypad's with Ctrl;
      // Zoom Out likewise; Actual Size; the two rotations.
      {kVirt | kControl | kNoInvert, 0xBB, 118},
      {kVirt | kControl | kShift | kNoInvert, 0xBB, 118},
      {kVirt | kControl | kNoInvert, 0x6B, 118},

      {kVirt | kControl | kNoInvert, 0xBD, 119},
      {kVirt | kControl | kNoInvert, 0x6D, 119},

      {kVirt | kControl | kNoInvert, '0', 120},
      {kVirt | kControl | kNoInvert, 0x60, 120},
      {kVirt | kControl | kNoInvert, 'R', 121},
      {kVirt | kControl | kShift | kNoInvert, 'R', 122},
      {kVirt | kControl | kNoInvert, 'Z', 128},
      // Next Page and Previous Page.
      {kVirt | kControl | kNoInvert, 0x22 /* VK_NEXT */, 145},
      {kVirt | kControl | kNoInvert, 0x21 /* VK_PRIOR */, 146},
  };
  ASSERT_EQ(table->count, static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    // Entries have no text to name them, so a failure reports the index.
    SCOPED_TRACE(i);
    EXPECT_EQ(table->entries[i].fVirt, want[i].fVirt);
    EXPECT_EQ(table->entries[i].key, want[i].key);
    EXPECT_EQ(table->entries[i].cmd, want[i].cmd);
  }
}

}  // namespace
