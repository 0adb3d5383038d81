// Small text is spaced as a bitmap face spaces it: each character's ink lies inside the cell
// that the extents give it, after at least one empty column (where a caret stands), the gaps
// between the letters of a word differ by one pixel at most, and the text drawn is the text
// measured.
#include "support/font_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using gditest::FontCanvas;

struct Face {
  int height;
  int weight;
  const char* name;
};

const Face kFaces[] = {
    {12, FW_NORMAL, "Ms Sans Serif"},   // the status bar
    {-11, FW_NORMAL, "MS Sans Serif"},  // dialogs
    {13, FW_NORMAL, "MS Sans Serif"},   // menus
    {-11, FW_BOLD, "MS Sans Serif"},    // bold captions and titles
    {16, FW_BOLD, "System"},            // the system font
    {-11, FW_NORMAL, "Arial"},
};

const char* const kWords[] = {"samples", "bubbles", "pictures", "Loaded", "minimum",
                              "Jump",    "Tavirof", "WAVE",     "colour"};

// The inked pixels of the canvas, row by row.
std::vector<bool> Pixels(const FontCanvas& canvas) {
  std::vector<bool> pixels(FontCanvas::kWidth * FontCanvas::kHeight);
  for (int y = 0; y < FontCanvas::kHeight; ++y)
    for (int x = 0; x < FontCanvas::kWidth; ++x)
      pixels[y * FontCanvas::kWidth + x] = canvas.Ink(x, y);
  return pixels;
}

TEST(TextSpacingTest, LettersSitInTheirCellsWithEvenGaps) {
  const int x0 = 5;
  for (const Face& face : kFaces) {
    FontCanvas canvas(face.height, face.weight, face.name);
    for (const char* word : kWords) {
      std::string text = word;
      SCOPED_TRACE(std::string(face.name) + " " + std::to_string(face.height) + " " +
                   std::to_string(face.weight) + " \"" + text + "\"");
      std::vector<int> extents = canvas.Extents(text);
      ASSERT_EQ(extents.size(), text.size());
      EXPECT_EQ(canvas.Width(text), extents.back());

      std::vector<bool> letters(FontCanvas::kWidth * FontCanvas::kHeight);
      std::vector<int> firstInk, lastInk;
      int sum = 0;
      for (size_t i = 0; i < text.size(); ++i) {
        int start = x0 + (i ? extents[i - 1] : 0), end = x0 + extents[i];
        std::string letter(1, text[i]);
        sum += canvas.Width(letter);
        EXPECT_EQ(sum, extents[i]) << "at " << letter;
        canvas.Clear();
        canvas.Draw(start, letter);
        auto [first, last] = canvas.InkSpan();
        ASSERT_GE(first, 0) << letter;
        EXPECT_GT(first, start) << letter << ": ink in the cell's first column";
        EXPECT_LT(last, end) << letter << ": ink beyond the cell";
        firstInk.push_back(first);
        lastInk.push_back(last);
        std::vector<bool> one = Pixels(canvas);
        for (size_t p = 0; p < one.size(); ++p) letters[p] = letters[p] || one[p];
      }
      std::vector<int> gaps;
      for (size_t i = 1; i < text.size(); ++i) gaps.push_back(firstInk[i] - lastInk[i - 1] - 1);
      auto [narrowest, widest] = std::minmax_element(gaps.begin(), gaps.end());
      EXPECT_GE(*narrowest, 1) << "letters touch";
      EXPECT_LE(*widest - *narrowest, 1) << "uneven gaps, from " << *narrowest << " to " << *widest;

      // The word drawn at once is its letters drawn at the measured places.
      canvas.Clear();
      canvas.Draw(x0, text);
      EXPECT_TRUE(Pixels(canvas) == letters);
    }
  }
}

TEST(TextSpacingTest, OpaqueTextFillsExactlyItsExtent) {
  for (const Face& face : kFaces) {
    FontCanvas canvas(face.height, face.weight, face.name);
    for (const char* word : kWords) {
      SCOPED_TRACE(std::string(face.name) + " \"" + word + "\"");
      canvas.Clear();
      SetBkMode(canvas.dc(), OPAQUE);
      SetBkColor(canvas.dc(), RGB(0, 0, 0));
      canvas.Draw(5, word);
      SetBkMode(canvas.dc(), TRANSPARENT);
      auto [first, last] = canvas.InkSpan();
      EXPECT_EQ(first, 5);
      EXPECT_EQ(last - first + 1, canvas.Width(word));
    }
  }
}

}  // namespace
