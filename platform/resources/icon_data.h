// The record behind an HICON: a colour bitmap whose transparent pixels are black and the 1-bit
// mask that is set where the icon is transparent, drawn as mask AND then colour XOR.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <vector>

namespace taviro::res {

struct IconData {
  HBITMAP colour = nullptr;
  HBITMAP mask = nullptr;
  int width = 0;
  int height = 0;
  bool shared = false;  // the system icons live for the whole run
};

// Builds an icon from top-down RGB pixels (0x00RRGGBB) and a top-down transparency map
// (nonzero: transparent). None when the bitmaps cannot be made.
HICON MakeIcon(int width, int height, const std::vector<uint32_t>& rgb,
               const std::vector<uint8_t>& transparent, bool shared);
IconData* IconFromHandle(HICON icon);  // none for a handle that is no (longer an) icon

// The classic 32 x 32 system icons, IDI_APPLICATION to IDI_ASTERISK; none for other numbers.
HICON SystemIcon(int id);

}  // namespace taviro::res
