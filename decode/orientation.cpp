#include "decode/orientation.h"

// No reader records an orientation other than 1 (upright as stored) yet, so there is nothing
// to turn.
int TurnPictureUpright(Picture* picture, int orientation) {
  return kLoadOk;
}
