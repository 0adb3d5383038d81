/*
 * Turns the current view settings into a load request and tells whether two requests match.
 */
#include "shell/load_options.h"

#include "list/settings.h"
#include "shell/shell.h"

LoadContext PictureLoadContext(void) {
  LoadContext context{};
  context.background = currentPicture.backgroundColour;
  context.checkerboard = viewOptions.checkerboard != 0;
  // The sense is inverted: upright 0 gives true, any other value false.
  context.keepStoredOrientation = viewOptions.upright == 0;
  return context;
}

bool SameLoadOptions(const LoadContext& a, const LoadContext& b) {
  // Other fields, such as pageCount, are not compared.
  return a.background == b.background && a.checkerboard == b.checkerboard &&
         a.keepStoredOrientation == b.keepStoredOrientation && a.page == b.page;
}
