// What a picture load is asked from the options: the backdrop of transparent pixels and whether
// photos are turned upright.
#pragma once

#include "decode/load_context.h"

// A fresh load record with the view's background colour and the Options' choices.
LoadContext PictureLoadContext(void);
// Whether two records ask for the same picture (the same backdrop, turn and page).
bool SameLoadOptions(const LoadContext& a, const LoadContext& b);
