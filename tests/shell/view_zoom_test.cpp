// The zoom steps and the arithmetic of a scale: lengths, the place kept under the pointer and
// the part of the picture an enlargement draws.
#include "shell/view_zoom.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewZoom, StepsRunFromOneSixteenthToSixteenTimesInTheUsualPercentages) {
  const int percents[kZoomStepCount] = {6,   13,  25,  33,  50,  67,   100, 150,
                                        200, 300, 400, 600, 800, 1200, 1600};
  for (int i = 0; i < kZoomStepCount; ++i) EXPECT_EQ(ZoomPercent(ZoomStepScale(i)), percents[i]);
  EXPECT_EQ(ZoomPercent(ZoomStepScale(kActualSizeStep)), 100);
}

TEST(ViewZoom, StepInAndOutFromAnyScale) {
  struct Case {
    ZoomScale from;
    int in, out;  // step numbers, -1 at the ends
  } cases[] = {
      {{1, 1}, 7, 5},       // actual size: 150 % and 66.7 %
      {{2, 3}, 6, 4},       // exactly on a step: its neighbours
      {{492, 1000}, 4, 3},  // a fit at 49.2 %: 50 % in, 33.3 % out
      {{16, 1}, -1, 13},    // the largest step
      {{1, 16}, 1, -1},     // the smallest
      {{1, 20}, 0, -1},     // below every step
      {{20, 1}, -1, 14},    // above every step
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoomStepIn(c.from), c.in) << c.from.numerator << "/" << c.from.denominator;
    EXPECT_EQ(ZoomStepOut(c.from), c.out) << c.from.numerator << "/" << c.from.denominator;
  }
}

TEST(ViewZoom, ScaledLengthsRoundAndKeepAPixel) {
  EXPECT_EQ(ScaledLength(640, ZoomScale{1, 16}), 40);
  EXPECT_EQ(ScaledLength(100, ZoomScale{2, 3}), 67);
  EXPECT_EQ(ScaledLength(5, ZoomScale{1, 16}), 1);  // never vanishes
  EXPECT_EQ(ScaledLength(7, ZoomScale{3, 2}), 11);
  EXPECT_EQ(ScaledLength(200000, ZoomScale{16, 1}), 3200000);
  EXPECT_EQ(ScaledLength(0, ZoomScale{16, 1}), 0);
}

TEST(ViewZoom, AnchoredPositionKeepsThePointUnderThePointer) {
  // 400 pixels at 1:1 in a 200-pixel view scrolled to 100: view pixel 50 shows picture pixel
  // 150; at 2x (800 long) it must stay under 50, so the position is 300 - 50 = 250.
  EXPECT_EQ(AnchoredPosition(50, 200, 400, 100, 200, 800), 250);
  // The view's centre of a picture that was centred (shorter than the view): its middle.
  EXPECT_EQ(AnchoredPosition(100, 200, 100, 0, 200, 400), 100);
  // A point left of a centred picture keeps its edge under it at most: no negative position.
  EXPECT_EQ(AnchoredPosition(0, 200, 100, 0, 200, 400), 0);
  // The last column under the pointer's column 199 at four times: 1599 - 199 + rounding.
  EXPECT_EQ(AnchoredPosition(199, 200, 400, 200, 200, 1600), 1397);
  // Zooming out at the far edge: the far edge bounds the position (700 would show past it).
  EXPECT_EQ(AnchoredPosition(0, 200, 1600, 1400, 200, 800), 600);
  // Shorter than the view after the change: centred, position 0.
  EXPECT_EQ(AnchoredPosition(10, 200, 400, 200, 200, 150), 0);
  // The view gained room as a bar went: the bound is that of the new view.
  EXPECT_EQ(AnchoredPosition(100, 180, 400, 220, 200, 400), 200);
}

TEST(ViewZoom, EnlargedSpanDrawsWholePixelsInView) {
  // 1000 pixels at 8x in a 300-pixel view scrolled to 804: pixel 100 starts at 800, 4 to the left.
  ZoomSpan span = EnlargedSpan(1000, ZoomScale{8, 1}, 300, 804);
  EXPECT_EQ(span.first, 100);
  EXPECT_EQ(span.destination, -4);
  EXPECT_EQ(span.count * 8, span.destinationLength);
  EXPECT_GE(span.destination + span.destinationLength, 300);  // the view is covered
  // At 150 % a span starts on an even pixel, which begins a whole view pixel.
  span = EnlargedSpan(1000, ZoomScale{3, 2}, 300, 301);
  EXPECT_EQ(span.first % 2, 0);
  EXPECT_EQ(span.first * 3 / 2 - 301, span.destination);
  EXPECT_LE(span.destination, 0);
  EXPECT_GE(span.destination + span.destinationLength, 300);
  // The far edge: the last pixel ends the picture's shown length.
  span = EnlargedSpan(1000, ZoomScale{3, 2}, 300, 1200);
  EXPECT_EQ(span.first + span.count, 1000);
  EXPECT_EQ(span.destination + span.destinationLength, 300);
  // Shorter than the view: all of it, centred.
  span = EnlargedSpan(10, ZoomScale{4, 1}, 300, 0);
  EXPECT_EQ(span.first, 0);
  EXPECT_EQ(span.count, 10);
  EXPECT_EQ(span.destination, 130);
  EXPECT_EQ(span.destinationLength, 40);
}

}  // namespace
