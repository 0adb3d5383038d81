// The zoom steps of the view and the arithmetic of showing a picture at a scale: lengths on
// screen, the scroll position that keeps one point of the picture under the pointer (or the
// view's centre) across a change of scale, and the part of the picture a crisp enlargement
// draws. No windows: each function takes the sizes it needs.
#pragma once

// A scale as the fraction numerator / denominator (both positive).
struct ZoomScale {
  int numerator;
  int denominator;
};

// The steps from 1/16 (6.25 %) to 16 times (1600 %); step kActualSizeStep is 100 %.
constexpr int kZoomStepCount = 15;
constexpr int kActualSizeStep = 6;
// What a step to another picture does to the zoom (settings key ZOOMONSTEP).
enum : int { kZoomOnStepFit = 0, kZoomOnStepActual = 1, kZoomOnStepKeep = 2 };

// The scale of step 0..kZoomStepCount-1; 100 % for any other number.
ZoomScale ZoomStepScale(int step);
// The first step larger than the scale, or -1 when the scale is 1600 % or more.
int ZoomStepIn(ZoomScale scale);
// The last step smaller than the scale, or -1 when the scale is 6.25 % or less.
int ZoomStepOut(ZoomScale scale);
// A length of the picture on screen at the scale: rounded, at least 1 for a length of 1 or more.
int ScaledLength(int length, ZoomScale scale);
// The scale in whole per cent, rounded, at least 1.
int ZoomPercent(ZoomScale scale);
// The scroll position (0 or more) along one axis after a change of scale, so that the point of
// the picture under anchor (a place in the view, 0 .. client) stays under it: the picture was
// oldLength long at oldPosition in a view of oldClient, and is newLength long in a view of
// newClient. A picture shorter than its view is centred and has position 0.
int AnchoredPosition(int anchor, int oldClient, int oldLength, int oldPosition, int newClient,
                     int newLength);

// The part of one axis that an enlargement (scale of 1 or more) draws pixel by pixel into a view
// of client pixels at scroll position: source pixels first .. first + count - 1 go to view
// pixels destination .. destination + destinationLength - 1 (destination 0 or less). first
// starts a whole number of view pixels, so that the pixels keep their places as the view
// scrolls. A picture shorter than the view is centred.
struct ZoomSpan {
  int first;
  int count;
  int destination;
  int destinationLength;
};
ZoomSpan EnlargedSpan(int length, ZoomScale scale, int client, int position);
