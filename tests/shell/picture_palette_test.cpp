/*
 * Has CreatePicturePalette turn triples into a GDI palette and an RGBQUAD table in one call and
 * reads both back, then calls it without triples. The triples hold blue first and PALETTEENTRY red
 * first, so the unequal 10, 20, 30 show up a swapped channel.
 */
#include "shell/picture_palette.h"

#include <gtest/gtest.h>

namespace {

TEST(PicturePalette, TriplesBecomePaletteAndColourTable) {
  const uint8_t triples[] = {10, 20, 30, 0, 0, 0, 255, 128, 1};  // blue, green, red
  RGBQUAD table[3] = {};
  HPALETTE palette = CreatePicturePalette(triples, table, 3);
  ASSERT_NE(palette, nullptr);
  PALETTEENTRY entries[3] = {};
  ASSERT_EQ(GetPaletteEntries(palette, 0, 3, entries), 3u);
  EXPECT_EQ(entries[0].peRed, 30);
  EXPECT_EQ(entries[0].peGreen, 20);
  EXPECT_EQ(entries[0].peBlue, 10);
  EXPECT_EQ(entries[0].peFlags, 0);
  EXPECT_EQ(entries[2].peRed, 1);
  EXPECT_EQ(entries[2].peBlue, 255);
  EXPECT_EQ(table[0].rgbBlue, 10);
  EXPECT_EQ(table[0].rgbGreen, 20);
  EXPECT_EQ(table[0].rgbRed, 30);
  EXPECT_EQ(table[0].rgbReserved, 0);
  EXPECT_EQ(table[2].rgbRed, 1);
  DeleteObject(palette);
}

TEST(PicturePalette, NoTriplesNoPalette) {
  // Filled with 7 rather than zero, so that clearing the table would show.
  RGBQUAD table[2] = {{7, 7, 7, 7}, {7, 7, 7, 7}};
  EXPECT_EQ(CreatePicturePalette(nullptr, table, 2), nullptr);
  EXPECT_EQ(table[0].rgbBlue, 7);  // the colour table stays as it was
}

}  // namespace
