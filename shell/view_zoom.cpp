/*
 * Holds the zoom table in ascending order and does the scale arithmetic in whole numbers, widened
 * to long long so that products of two ints do not overflow. Scales are compared by
 * cross-multiplication, so a fitted scale such as 492/5000 finds its neighbouring steps without
 * rounding. EnlargedSpan builds on ScaledLength, while AnchoredPosition takes lengths that are
 * already scaled. No state is kept between calls.
 */
#include "shell/view_zoom.h"

namespace {

// Must stay ascending, since the searches below take the first or last match, with 1/1 at
// kActualSizeStep.
constexpr ZoomScale kSteps[kZoomStepCount] = {
    {1, 16}, {1, 8}, {1, 4}, {1, 3}, {1, 2}, {2, 3},  {1, 1},  {3, 2},
    {2, 1},  {3, 1}, {4, 1}, {6, 1}, {8, 1}, {12, 1}, {16, 1},
};

// a < b, exactly.
bool Less(ZoomScale a, ZoomScale b) {
  return static_cast<long long>(a.numerator) * b.denominator <
         static_cast<long long>(b.numerator) * a.denominator;
}

long long Clamp(long long v, long long low, long long high) {
  return v < low ? low : (v > high ? high : v);
}

}  // namespace

ZoomScale ZoomStepScale(int step) {
  if (step < 0 || step >= kZoomStepCount) return kSteps[kActualSizeStep];
  return kSteps[step];
}

int ZoomStepIn(ZoomScale scale) {
  // From 3/5 this gives step 5 (2/3), as 3 * 3 < 2 * 5.
  for (int i = 0; i < kZoomStepCount; ++i)
    if (Less(scale, kSteps[i])) return i;
  return -1;
}

int ZoomStepOut(ZoomScale scale) {
  for (int i = kZoomStepCount - 1; i >= 0; --i)
    if (Less(kSteps[i], scale)) return i;
  return -1;
}

int ScaledLength(int length, ZoomScale scale) {
  if (length <= 0) return 0;
  long long n = scale.numerator, d = scale.denominator;
  // Adding half the divisor rounds halves up: 5 at 1/2 is (5 + 1) / 2 = 3.
  long long scaled = (length * n + d / 2) / d;
  if (scaled < 1) scaled = 1;
  if (scaled > 0x7FFFFFFF) scaled = 0x7FFFFFFF;
  return static_cast<int>(scaled);
}

int ZoomPercent(ZoomScale scale) {
  long long n = scale.numerator, d = scale.denominator;
  // 100 * n / d + 1/2 over one divisor: 2/3 gives 403 / 6 = 67.
  long long percent = (200 * n + d) / (2 * d);
  return percent < 1 ? 1 : static_cast<int>(percent);
}

int AnchoredPosition(int anchor, int oldClient, int oldLength, int oldPosition, int newClient,
                     int newLength) {
  if (newLength <= newClient || oldLength <= 0) return 0;
  long long oldLeft = oldLength < oldClient ? (oldClient - oldLength) / 2 : 0;
  long long oldPos = oldLength < oldClient ? 0 : oldPosition;
  // The place under the anchor as a part of the picture's length, kept within the picture.
  long long place = Clamp(anchor - oldLeft + oldPos, 0, oldLength);
  // Doubling a length of 1000 from position 0 with the anchor at 100 gives 200 - 100 = 100.
  long long position = (place * newLength + oldLength / 2) / oldLength - anchor;
  return static_cast<int>(Clamp(position, 0, static_cast<long long>(newLength) - newClient));
}

ZoomSpan EnlargedSpan(int length, ZoomScale scale, int client, int position) {
  ZoomSpan span{0, 0, 0, 0};
  int shown = ScaledLength(length, scale);
  if (length <= 0 || client <= 0) return span;
  long long n = scale.numerator, d = scale.denominator;
  if (shown <= client) {
    span.count = length;
    span.destination = (client - shown) / 2;
    span.destinationLength = shown;
    return span;
  }
  // Source pixel i starts at view pixel i * n / d, a whole number where i is a multiple of d.
  long long first = position * d / n;
  // At 3/2 and position 4, first is 2, which starts at pixel 3, so the destination is -1.
  first -= first % d;
  long long end = ((static_cast<long long>(position) + client) * d + n - 1) / n + 1;
  end += (d - end % d) % d;
  if (end > length) end = length;
  long long start = first * n / d;
  // The last pixel may end on a fraction, so the rounded full length is used: 5 at 3/2 is 8, not
  // 7.
  long long stop = end == length ? shown : end * n / d;
  span.first = static_cast<int>(first);
  span.count = static_cast<int>(end - first);
  span.destination = static_cast<int>(start - position);
  span.destinationLength = static_cast<int>(stop - start);
  return span;
}
