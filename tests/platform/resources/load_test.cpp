// LoadBitmap and LoadIcon on the program's resources and the system icons, drawn with DrawIcon
// onto a memory bitmap whose pixels the test reads back.
#include "platform/win32.h"
#include "resources/resources_table.h"

#include <gtest/gtest.h>

namespace {

// The bitmap starts out solid green, so a pixel that is still green afterwards was not drawn on.
// At 40 by 40 it leaves a margin of 4 around a 32 by 32 icon drawn at (4, 4).
class Load : public testing::Test {
 protected:
  void SetUp() override {
    RegisterTaviroResources();
    dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    target = CreateCompatibleBitmap(nullptr, 40, 40);  // the display format
    ASSERT_NE(target, nullptr);
    old = SelectObject(dc, target);
    RECT all = {0, 0, 40, 40};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc, &all, green);
    DeleteObject(green);
  }
  void TearDown() override {
    // The old bitmap goes back first, because GDI does not delete a bitmap properly while it is
    // selected into a DC.
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
  }
  HDC dc = nullptr;
  HBITMAP target = nullptr;
  HGDIOBJ old = nullptr;
};

TEST_F(Load, BitmapResourceKeepsItsSize) {
  HBITMAP bitmap = LoadBitmap(nullptr, MAKEINTRESOURCE(900));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info = {};
  ASSERT_NE(GetObject(bitmap, sizeof(info), &info), 0);
  EXPECT_EQ(info.bmWidth, 128);
  EXPECT_EQ(info.bmHeight, 16);
  DeleteObject(bitmap);
  // An id that is not registered and a resource given by name both yield null.
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(901)), nullptr);
  EXPECT_EQ(LoadBitmap(nullptr, "named"), nullptr);
}

TEST_F(Load, SystemIconsDrawWithTransparentCorners) {
  const int ids[] = {32512, 32513, 32514, 32515, 32516};
  for (int id : ids) {
    // With a null instance these ids reach the system icons, while 900 below reaches the program's
    // own icon through the same call.
    HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(id));
    ASSERT_NE(icon, nullptr) << id;
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(id)), icon) << "shared";
    ASSERT_TRUE(DrawIcon(dc, 4, 4, icon));
    EXPECT_EQ(GetPixel(dc, 4, 4), RGB(0, 255, 0)) << id;  // the corner shows through
    EXPECT_TRUE(DestroyIcon(icon));                       // shared: stays usable
    EXPECT_TRUE(DrawIcon(dc, 4, 4, icon));
  }
  // The stop sign: red inside, a white cross through its centre.
  HICON hand = LoadIcon(nullptr, IDI_HAND);
  ASSERT_TRUE(DrawIcon(dc, 4, 4, hand));
  // Column 16 is the icon's middle, but row 5 lies above the white cross, so the red of the sign
  // shows.
  EXPECT_EQ(GetPixel(dc, 4 + 16, 4 + 5), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 4 + 16, 4 + 16), RGB(255, 255, 255));
  EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(32600)), nullptr);
}

TEST_F(Load, ProgramIconLoadsAndDestroys) {
  HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(900));
  ASSERT_NE(icon, nullptr);
  ASSERT_TRUE(DrawIcon(dc, 4, 4, icon));
  bool changed = false;
  // Searches the 32 by 32 square the icon covers and stops at the first pixel that is no longer
  // green. Which pixel that is does not matter.
  for (int y = 4; y < 36 && !changed; ++y)
    for (int x = 4; x < 36 && !changed; ++x) changed = GetPixel(dc, x, y) != RGB(0, 255, 0);
  EXPECT_TRUE(changed);
  // Unlike a system icon, a loaded program icon really goes away: the first destroy succeeds, then
  // both a second destroy and a draw with the old handle fail.
  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_FALSE(DrawIcon(dc, 0, 0, icon));
}

}  // namespace
