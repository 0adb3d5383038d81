// The dialogs of taviro.rc as the compiler builds them: header, and every control's class, text,
// id, style and geometry in dialog units.
#include "platform/resources/resources.h"
#include "resources/resources_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using taviro::res::DialogTemplate;
using taviro::res::FindResource;

// Compares each registered dialog template with a table written by hand, field by field. The
// constants give the style bits, which are combined into one style per kind of control and used in
// the rows of Dialogs(). The parameterised test takes an index into that table, finds the template
// by the entry's id and matches controls by position, so rows must keep the template's order. A
// last test checks which ids exist for which kind of resource.
constexpr DWORD kPopup = 0x80000000, kChild = 0x40000000, kVisible = 0x10000000,
                kCaption = 0x00C00000, kBorder = 0x00800000, kSysMenu = 0x00080000,
                kGroup = 0x00020000, kTabStop = 0x00010000, kModalFrame = 0x80, kSetFont = 0x40;
// Button types are numbers rather than independent flags: kAutoCheck is 3, which includes the bit
// of kDefPush. A style may therefore combine only one of them.
constexpr DWORD kPush = 0, kDefPush = 1, kAutoCheck = 3, kGroupBox = 7, kAutoRadio = 9;
// These low bits mean something only together with the control's class: kSsCenter has the same
// value as kDefPush but applies to STATIC.
constexpr DWORD kEsAutoHScroll = 0x80, kEsNumber = 0x2000, kSsCenter = 1;
// This is -1 in 16 bits. Ids are compared as int, so the table needs 65535 and not -1.
constexpr int kNone = 65535;  // IDC_STATIC in a DIALOG template

// The style each kind of control of the tables has.
constexpr DWORD kButton = kChild | kVisible | kTabStop | kPush;
constexpr DWORD kDefault = kChild | kVisible | kTabStop | kDefPush;
constexpr DWORD kCheck = kChild | kVisible | kTabStop | kAutoCheck;
constexpr DWORD kRadio = kChild | kVisible | kTabStop | kAutoRadio;
// Radio buttons without a tab stop of their own, as the two filter choices of dialog 700 have.
constexpr DWORD kRadioNoTab = kChild | kVisible | kAutoRadio;
constexpr DWORD kBox = kChild | kVisible | kGroupBox;
// Static texts carry the group bit, unlike the buttons and edits here, so kText comes to
// 0x50020000.
constexpr DWORD kText = kChild | kVisible | kGroup;
constexpr DWORD kCentred = kChild | kVisible | kGroup | kSsCenter;
// Comes to 0x50810000; kEditScroll below adds 0x80 and gives 0x50810080.
constexpr DWORD kEdit = kChild | kVisible | kBorder | kTabStop;
constexpr DWORD kEditScroll = kEdit | kEsAutoHScroll;

// Rows are filled by position, so a changed field order would need every table row changed too. A
// control without text has "" here, not null.
struct Row {
  const char* className;
  const char* text;
  int id;
  DWORD style;
  short x, y, cx, cy;
};

struct Expected {
  int id;
  DWORD style;
  const char* caption;
  short x, y, cx, cy;
  std::vector<Row> rows;
};

// Leaves out kVisible, because Options (300) is expected without it; the dialogs that have it add
// it in their own entry. The value is 0x80C800C0.
constexpr DWORD kModal = kModalFrame | kPopup | kCaption | kSysMenu | kSetFont;

// Built on the first call and kept until the program ends, so references into it stay valid. The
// position of an entry is its test parameter. An added kGroup marks where a run of controls
// starts: in dialog 300 it is on 307, so that 307 and 308 form one radio group, and on 306, which
// ends that group.
const std::vector<Expected>& Dialogs() {
  static const std::vector<Expected> dialogs = {
      {200,
       kPopup | kCaption | kSysMenu | kSetFont,
       "Taviro RC",
       31,
       34,
       77,  // room for "1000000 of 1000000"
       57,
       {{"BUTTON", "&<", 201, kButton, 16, 2, 18, 14},
        {"BUTTON", "&>", 202, kButton, 43, 2, 18, 14},
        {"BUTTON", "&V", 203, kCheck, 19, 16, 18, 12},
        {"BUTTON", "&1", 204, kCheck, 19, 27, 18, 12},
        {"BUTTON", "&2", 205, kCheck, 44, 16, 18, 12},
        {"BUTTON", "&3", 206, kCheck, 44, 27, 18, 12},
        {"STATIC", "Picture number:", kNone, kText, 12, 38, 53, 8},
        {"STATIC", "1 of 1", 207, kCentred, 2, 47, 73, 8}}},
      {300,
       kModal,
       "Options",
       71,
       64,
       166,
       178,
       {{"BUTTON", "Filter tags", 301, kBox, 3, 1, 130, 43},
        {"BUTTON", "&V", 302, kCheck, 8, 15, 21, 12},
        {"BUTTON", "&1", 303, kCheck, 40, 15, 21, 12},
        {"BUTTON", "&2", 304, kCheck, 71, 15, 21, 12},
        {"BUTTON", "&3", 305, kCheck, 105, 15, 21, 12},
        {"BUTTON", "&And tags", 307, kRadio | kGroup, 8, 28, 52, 12},
        {"BUTTON", "&Or tags", 308, kRadio, 70, 28, 52, 12},
        {"BUTTON", "&Recurse subdirs on list creation", 306, kCheck | kGroup, 3, 47, 118, 12},
        {"BUTTON", "Turn photos &upright", 309, kCheck, 3, 59, 160, 12},
        {"BUTTON", "&Checkerboard behind transparent pictures", 310, kCheck, 3, 71, 160, 12},
        {"BUTTON", "Open the &last list at start", 320, kCheck, 3, 83, 160, 12},
        {"BUTTON", "Zoom on a step to another picture", 311, kBox, 3, 96, 160, 34},
        {"BUTTON", "&Fit as set", 312, kRadio | kGroup, 8, 108, 48, 12},
        {"BUTTON", "Actual si&ze", 313, kRadio, 58, 108, 52, 12},
        {"BUTTON", "&Keep zoom", 314, kRadio, 112, 108, 48, 12},
        {"STATIC", "Slide show &every", kNone, kText, 3, 136, 58, 8},
        {"EDIT", "", 321, kEdit | kEsNumber, 63, 134, 24, 12},
        {"STATIC", "seconds", kNone, kText, 91, 136, 30, 8},
        {"BUTTON", "Re&peat slide show", 322, kCheck, 3, 148, 160, 12},
        {"BUTTON", "OK", 1, kDefault, 3, 164, 40, 12},
        {"BUTTON", "Cancel", 2, kButton, 48, 164, 40, 12},
        {"BUTTON", "&Help", 9, kButton, 93, 164, 40, 12}}},
      {400,
       kModal | kVisible,
       "TAVIRO",
       13,
       20,
       123,
       67,
       {{"STATIC", "Taviro V1.0", 401, kText, 21, 5, 80, 8},  // "for Windows" on Windows only
        {"STATIC", "13.04.1997", 403, kText, 42, 31, 39, 8},
        {"BUTTON", "OK", 1, kDefault, 36, 51, 50, 12}}},
      {600,
       kModal | kVisible,
       "Taviro",
       43,
       59,
       130,
       41,
       {{"STATIC", "Enter number to jump to:", kNone, kText, 6, 7, 82, 8},
        {"EDIT", "", 601, kEdit, 90, 5, 36, 12},
        {"BUTTON", "OK", 1, kDefault, 51, 24, 36, 12},
        {"BUTTON", "Cancel", 2, kButton, 90, 24, 36, 12}}},
      {700,
       kModal | kVisible,
       "Taviro Export List",
       37,
       34,
       137,
       112,
       {{"STATIC", "Select options for export of list:", kNone, kText, 4, 6, 106, 8},
        {"BUTTON", "&Include TAVIRO header", 701, kCheck, 4, 17, 89, 12},
        {"BUTTON", "&Use filter options", 702, kCheck, 4, 30, 85, 12},
        {"BUTTON", "&Normal filter", 703, kRadioNoTab, 4, 44, 57, 12},
        {"BUTTON", "N&egated filter", 704, kRadioNoTab, 68, 44, 57, 12},
        {"STATIC", "Line prefix:", kNone, kText, 4, 60, 39, 8},
        {"EDIT", "", 705, kEditScroll, 43, 59, 89, 12},
        {"STATIC", "Line suffix:", kNone, kText, 4, 78, 39, 8},
        {"EDIT", "", 706, kEditScroll, 43, 76, 89, 12},
        {"BUTTON", "OK", 1, kDefault, 4, 94, 40, 12},
        {"BUTTON", "Cancel", 2, kButton, 48, 94, 40, 12},
        {"BUTTON", "&Help", 9, kButton, 92, 94, 40, 12}}},
      {800,
       kModal | kVisible,
       "Create List ",
       52,
       124,
       203,
       51,
       {{"BUTTON", "OK", 1, kDefault, 159, 4, 40, 12},
        {"BUTTON", "Cancel", 2, kButton, 159, 19, 40, 12},
        {"BUTTON", "&Help", 9, kButton, 159, 34, 40, 12},
        {"STATIC", "Enter path to be searched: (i.e. c:\\pics\\*.gif)", kNone, kText, 5, 6, 150, 8},
        {"EDIT", "", 801, kEditScroll, 5, 20, 150, 12},
        {"BUTTON", "&Browse...", 802, kButton, 115, 34, 40, 12}}},
  };
  return dialogs;
}

// The parameter is an index into Dialogs(), not a dialog id.
class ProgramDialogs : public ::testing::TestWithParam<size_t> {
 protected:
  // Runs before each dialog's test, so the table is registered repeatedly within one process; the
  // last test covers that a repeat is harmless.
  void SetUp() override { RegisterTaviroResources(); }
};

TEST_P(ProgramDialogs, TemplateMatchesItsTable) {
  const Expected& want = Dialogs()[GetParam()];
  // Test names show only the index, so the trace adds the dialog id to every failure below.
  SCOPED_TRACE("dialog " + std::to_string(want.id));
  const taviro::res::Resource* resource = FindResource(taviro::res::kDialog, want.id);
  ASSERT_NE(resource, nullptr);
  // The resource was looked up as kDialog, and that kind is what makes this cast valid.
  const auto* dialog = static_cast<const DialogTemplate*>(resource->data);
  EXPECT_EQ(dialog->style, want.style);
  EXPECT_EQ(dialog->exStyle, 0u);
  EXPECT_STREQ(dialog->caption, want.caption);
  EXPECT_EQ(dialog->x, want.x);
  EXPECT_EQ(dialog->y, want.y);
  EXPECT_EQ(dialog->cx, want.cx);
  EXPECT_EQ(dialog->cy, want.cy);
  // Every style in the table includes kSetFont, which says that the template names a font, so face
  // and size are checked alike for all dialogs.
  ASSERT_NE(dialog->fontFace, nullptr);
  EXPECT_STREQ(dialog->fontFace, "MS Sans Serif");
  EXPECT_EQ(dialog->fontPoints, 8);
  // Must stop the test on a mismatch: the loop runs over the expected rows, and with fewer
  // controls it would read past the end of the array.
  ASSERT_EQ(dialog->controlCount, static_cast<int>(want.rows.size()));
  for (size_t i = 0; i < want.rows.size(); ++i) {
    const Row& row = want.rows[i];
    const taviro::res::DialogControl& control = dialog->controls[i];
    SCOPED_TRACE("control " + std::to_string(i) + " \"" + row.text + "\"");
    EXPECT_STREQ(control.className, row.className);
    EXPECT_STREQ(control.text, row.text);
    EXPECT_EQ(control.id, row.id);
    // The message repeats both styles in hex, where single style bits can be recognised; std::hex
    // stays in force for the second value too.
    EXPECT_EQ(control.style, row.style) << std::hex << control.style << " vs " << row.style;
    EXPECT_EQ(control.exStyle, 0u);
    EXPECT_EQ(control.x, row.x);
    EXPECT_EQ(control.y, row.y);
    EXPECT_EQ(control.cx, row.cx);
    EXPECT_EQ(control.cy, row.cy);
  }
}

// The range excludes its end, so it gives indices 0 to 5, one for each of the six entries. An
// entry added to Dialogs() is tested only once the end is raised with it.
INSTANTIATE_TEST_SUITE_P(All, ProgramDialogs, ::testing::Range<size_t>(0, 6));

TEST(ProgramResources, NoOtherDialogsAndEveryResourceOnce) {
  RegisterTaviroResources();
  RegisterTaviroResources();  // a second registration changes nothing
  // Lookup goes by kind and id together: 100 is a menu and an accelerator table but no dialog, and
  // 900 is a bitmap and an icon but neither a dialog nor a menu.
  for (int id : {100, 500, 900}) EXPECT_EQ(FindResource(taviro::res::kDialog, id), nullptr);
  EXPECT_NE(FindResource(taviro::res::kMenu, 100), nullptr);
  EXPECT_NE(FindResource(taviro::res::kAccelerators, 100), nullptr);
  EXPECT_NE(FindResource(taviro::res::kBitmap, 900), nullptr);
  EXPECT_NE(FindResource(taviro::res::kIcon, 900), nullptr);
  EXPECT_EQ(FindResource(taviro::res::kMenu, 900), nullptr);
}

}  // namespace
