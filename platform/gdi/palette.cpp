// Logical palettes and the 256-entry system palette of the 8-bit display: realisation into the
// free entries, and the mapping of colours through a device context's palette.
#include "platform/gdi/objects.h"

#include <cstring>
#include <new>

namespace taviro::gdi {
namespace {

// Keeps one shared table of the 256 screen colours and maps logical palettes onto it. Slots 10 to
// 245 can be claimed; the ten at either end hold the static colours and are not rewritten here.
// CreatePalette makes a palette, SelectPalette ties it to a device context, and RealizePalette
// finds slots for it and stores the entry-to-slot mapping in toSystem. Lookups through
// PaletteEntryValue then read that mapping, so before realisation they fall back to the static
// colours.
constexpr int kFirstFree = 10;
constexpr int kLastFree = 245;

// A slot without an owner still keeps the last colour put there in rgb, and Realise may share it.
struct SystemPalette {
  uint32_t rgb[256];
  const Palette* owner[256];  // who realised a free entry; none: free for anyone
  SystemPalette() {
    std::memset(rgb, 0, sizeof rgb);
    std::memset(owner, 0, sizeof owner);
    for (int i = 0; i < 10; ++i) {
      rgb[i] = kStaticColours[i];
      rgb[246 + i] = kStaticColours[10 + i];
    }
  }
};

SystemPalette& System() {
  static SystemPalette palette;
  return palette;
}

// Receives the device context's window after a realisation that changed a screen colour; null
// means nobody is told.
void (*paletteChanged)(HWND) = nullptr;

uint32_t EntryRgb(const PALETTEENTRY& e) {
  return PackRgb(e.peRed, e.peGreen, e.peBlue);
}

// Static colours 10-19 sit at 246-255, hence the shift of 236: entry 10 gives 246. Returns -1 for
// a colour that is not static.
int StaticIndexOf(uint32_t rgb) {
  for (int i = 0; i < 20; ++i)
    if (kStaticColours[i] == rgb) return i < 10 ? i : i + 236;
  return -1;
}

// Compares squared RGB distances; the largest, 3 * 255 * 255 = 195075, stays below the starting 1
// << 30. A tie goes to the lowest index.
int NearestSystem(uint32_t rgb, const bool* usable) {
  SystemPalette& sys = System();
  int best = 0, bestDistance = 1 << 30;
  int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  for (int i = 0; i < 256; ++i) {
    if (!usable[i]) continue;
    int dr = static_cast<int>((sys.rgb[i] >> 16) & 0xFF) - r;
    int dg = static_cast<int>((sys.rgb[i] >> 8) & 0xFF) - g;
    int db = static_cast<int>(sys.rgb[i] & 0xFF) - b;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

// Maps every entry of the palette into the system palette and returns how many system entries
// changed colour. A foreground realisation may take over entries that other palettes realised;
// a background one only uses entries that nobody holds. Entries that already hold a colour are
// reused first, so realising the same palette again changes nothing.
UINT Realise(Palette* palette, bool foreground) {
  SystemPalette& sys = System();
  size_t count = palette->entries.size();
  std::vector<uint8_t> mapping(count, 0);
  bool claimed[256] = {};
  // Entries without a match wait until the first pass has claimed the slots that can be shared.
  // Assigning them at once could overwrite a colour that a later entry would have reused.
  std::vector<size_t> pending;
  for (size_t i = 0; i < count; ++i) {
    const PALETTEENTRY& e = palette->entries[i];
    if (e.peFlags & PC_EXPLICIT) {
      mapping[i] = e.peRed;  // the low byte of the entry names the system index
      continue;
    }
    uint32_t rgb = EntryRgb(e);
    if (!(e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED))) {
      int s = StaticIndexOf(rgb);
      if (s >= 0) {
        mapping[i] = static_cast<uint8_t>(s);
        continue;
      }
      // An entry that shows the colour already is shared, whoever realised it.
      int found = -1;
      for (int j = kFirstFree; j <= kLastFree && found < 0; ++j)
        if (sys.rgb[j] == rgb) found = j;
      if (found >= 0) {
        mapping[i] = static_cast<uint8_t>(found);
        claimed[found] = true;
        continue;
      }
    }
    pending.push_back(i);
  }
  UINT changed = 0;
  for (size_t i : pending) {
    uint32_t rgb = EntryRgb(palette->entries[i]);
    int slot = -1;
    if (!(palette->entries[i].peFlags & (PC_NOCOLLAPSE | PC_RESERVED))) {
      // A colour that appears twice in the palette takes one entry.
      for (int j = kFirstFree; j <= kLastFree && slot < 0; ++j)
        if (claimed[j] && sys.rgb[j] == rgb) slot = j;
      if (slot >= 0) {
        mapping[i] = static_cast<uint8_t>(slot);
        continue;
      }
    }
    // Slots without an owner, or already held by this palette, are tried first. Only a foreground
    // call goes on to the next loop and takes slots from other palettes.
    for (int j = kFirstFree; j <= kLastFree && slot < 0; ++j)
      if (!claimed[j] && (sys.owner[j] == nullptr || sys.owner[j] == palette)) slot = j;
    for (int j = kFirstFree; j <= kLastFree && slot < 0 && foreground; ++j)
      if (!claimed[j]) slot = j;
    if (slot < 0) {
      // No room left: the nearest colour the screen can show now.
      bool usable[256];
      // A background palette may settle on a slot that another palette owns, without claiming it,
      // so its mapping is only as good as that slot's present colour.
      for (int j = 0; j < 256; ++j)
        usable[j] = j < kFirstFree || j > kLastFree || claimed[j] || !foreground;
      mapping[i] = static_cast<uint8_t>(NearestSystem(rgb, usable));
      continue;
    }
    // A slot taken over with the right colour already in it does not count as a change.
    if (sys.rgb[slot] != rgb) {
      sys.rgb[slot] = rgb;
      ++changed;
    }
    claimed[slot] = true;
    mapping[i] = static_cast<uint8_t>(slot);
  }
  for (int j = kFirstFree; j <= kLastFree; ++j) {
    if (claimed[j] && (foreground || sys.owner[j] == nullptr))
      sys.owner[j] = palette;
    else if (sys.owner[j] == palette)
      sys.owner[j] = nullptr;
  }
  palette->toSystem = std::move(mapping);
  palette->realised = true;
  return changed;
}

// The palette counts as realised from the start, because its colours are in the system palette
// from construction.
Palette* MakeDefaultPalette() {
  Palette* palette = new Palette;
  palette->kind = OBJ_PAL;
  palette->stock = true;
  for (int i = 0; i < 20; ++i) {
    uint32_t rgb = kStaticColours[i];
    palette->entries.push_back(PALETTEENTRY{
        static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb), 0});
    palette->toSystem.push_back(static_cast<uint8_t>(i < 10 ? i : i + 236));
  }
  palette->realised = true;
  return palette;
}

}  // namespace

void SetPaletteChangedHandler(void (*handler)(HWND realizer)) {
  paletteChanged = handler;
}

// Only the low byte of the index counts, so 256 reads entry 0 and no index can leave the table.
uint32_t SystemPaletteRgb(int index) {
  return System().rgb[index & 0xFF];
}

// Made and registered once, on the first call. The pointer stays the same, which lets
// NearestPaletteValue and RealizePalette recognise the default palette by address.
Palette* DefaultPalette() {
  static Palette* palette = [] {
    Palette* p = MakeDefaultPalette();
    Register(p);
    return p;
  }();
  return palette;
}

// Owners are compared by address, so a pointer left behind would tie the slots to a freed object,
// or to a new palette placed at the same address. The colours themselves stay in rgb.
void ReleasePaletteEntries(Palette* palette) {
  SystemPalette& sys = System();
  for (int j = kFirstFree; j <= kLastFree; ++j)
    if (sys.owner[j] == palette) sys.owner[j] = nullptr;
}

// A null or empty palette means the default one, and an index out of range means entry 0, so there
// is an entry to read in either case.
uint32_t PaletteEntryValue(Palette* palette, int index) {
  if (!palette || palette->entries.empty()) palette = DefaultPalette();
  if (index < 0 || static_cast<size_t>(index) >= palette->entries.size()) index = 0;
  const PALETTEENTRY& e = palette->entries[index];
  if (DisplayBits() != 8) return DeviceValue(RGB(e.peRed, e.peGreen, e.peBlue));
  if (palette->realised && static_cast<size_t>(index) < palette->toSystem.size())
    return palette->toSystem[index];
  // Without a realised slot the nearest static colour serves, since those stay on the screen
  // whichever palette is realised.
  return NearestStatic(e.peRed, e.peGreen, e.peBlue);
}

// At 8 bits the search runs over the logical palette, not the screen, and PaletteEntryValue turns
// the winner into its system slot. The first of several equally near entries wins.
uint32_t NearestPaletteValue(Palette* palette, int r, int g, int b) {
  if (DisplayBits() != 8) return DeviceValue(RGB(r, g, b));
  if (!palette || palette == DefaultPalette() || palette->entries.empty())
    return NearestStatic(r, g, b);
  int best = 0, bestDistance = 1 << 30;
  for (size_t i = 0; i < palette->entries.size(); ++i) {
    const PALETTEENTRY& e = palette->entries[i];
    int dr = e.peRed - r, dg = e.peGreen - g, db = e.peBlue - b;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
      if (distance == 0) break;
    }
  }
  return PaletteEntryValue(palette, best);
}

// The top byte selects the form: 1 carries a palette index in the low 16 bits, 2 an RGB value to
// match in the palette. The index is resolved to its colour first, since monochrome targets and
// displays of other depths need RGB.
uint32_t ColourValue(Dc& dc, COLORREF colour) {
  Palette* palette = dc.state.palette;
  uint32_t form = colour >> 24;
  uint32_t rgb = colour & 0xFFFFFF;
  if (form == 1) {
    Palette* p = palette ? palette : DefaultPalette();
    size_t index = colour & 0xFFFF;
    if (index >= p->entries.size()) index = 0;
    const PALETTEENTRY& e = p->entries[index];
    rgb = RGB(e.peRed, e.peGreen, e.peBlue);
  }
  if (TargetBits(dc) == 1) {
    int sum = GetRValue(rgb) + GetGValue(rgb) + GetBValue(rgb);
    // White starts just above half of the full sum of 765: grey 128 sums to 384 and gives 1, grey
    // 127 sums to 381 and gives 0.
    return 2 * sum > 765 ? 1u : 0u;
  }
  // A plain RGB colour skips the DC's palette even at 8 bits and goes straight to DeviceValue.
  if (DisplayBits() == 8) {
    if (form == 1) return PaletteEntryValue(palette, static_cast<int>(colour & 0xFFFF));
    if (form == 2)
      return NearestPaletteValue(palette, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  }
  return DeviceValue(rgb);
}

// A null dc means the default palette. The input has red in bits 16-23, whereas a COLORREF has it
// in the low byte, so the channels are split here.
void MapRgbToDevice(Dc* dc, const uint32_t* rgb, int count, uint32_t* values) {
  Palette* palette = dc ? dc->state.palette : nullptr;
  for (int i = 0; i < count; ++i) {
    int r = (rgb[i] >> 16) & 0xFF, g = (rgb[i] >> 8) & 0xFF, b = rgb[i] & 0xFF;
    values[i] = NearestPaletteValue(palette, r, g, b);
  }
}

}  // namespace taviro::gdi

using namespace taviro::gdi;

// An empty palette is refused, and ColourValue relies on that when it falls back to entry 0. The
// entries are copied out of the caller's structure.
HPALETTE CreatePalette(const LOGPALETTE* log) {
  if (!log || log->palVersion != 0x300 || log->palNumEntries == 0) return nullptr;
  Palette* palette = new (std::nothrow) Palette;
  if (!palette) return nullptr;
  palette->kind = OBJ_PAL;
  palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
  return static_cast<HPALETTE>(Register(palette));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE hpal, BOOL forceBackground) {
  Dc* dc = ToDc(hdc);
  Palette* palette = ObjectAs<Palette>(hpal, OBJ_PAL);
  if (!dc || !palette) return nullptr;
  Palette* previous = dc->state.palette;
  // The new palette is marked in use before the old one is let go. In the other order, selecting
  // the current palette again could end its last use and free it while its deletion is pending.
  Use(palette);
  dc->state.palette = palette;
  dc->state.forceBackground = forceBackground != FALSE;
  HPALETTE result = reinterpret_cast<HPALETTE>(previous);
  Unuse(previous);
  return result;
}

UINT RealizePalette(HDC hdc) {
  Dc* dc = ToDc(hdc);
  if (!dc) return GDI_ERROR;
  if (DisplayBits() != 8) return 0;
  Palette* palette = dc->state.palette ? dc->state.palette : DefaultPalette();
  // The static colours are in place already, so the default palette has nothing to claim.
  if (palette == DefaultPalette()) return 0;
  UINT changed = Realise(palette, !dc->state.forceBackground);
  if (changed > 0 && paletteChanged) paletteChanged(dc->window);
  return changed;
}

// The answer is an index into the logical palette, realised or not, and the colour's top byte
// plays no part.
UINT GetNearestPaletteIndex(HPALETTE hpal, COLORREF colour) {
  Palette* palette = ObjectAs<Palette>(hpal, OBJ_PAL);
  if (!palette || palette->entries.empty()) return CLR_INVALID;
  int best = 0, bestDistance = 1 << 30;
  for (size_t i = 0; i < palette->entries.size(); ++i) {
    const PALETTEENTRY& e = palette->entries[i];
    int dr = e.peRed - GetRValue(colour), dg = e.peGreen - GetGValue(colour),
        db = e.peBlue - GetBValue(colour);
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return static_cast<UINT>(best);
}

UINT GetPaletteEntries(HPALETTE hpal, UINT start, UINT count, LPPALETTEENTRY entries) {
  Palette* palette = ObjectAs<Palette>(hpal, OBJ_PAL);
  if (!palette) return 0;
  UINT size = static_cast<UINT>(palette->entries.size());
  // Without a buffer the call reports the total, whatever start and count say.
  if (!entries) return size;
  if (start >= size) return 0;
  // With 20 entries, start 15 and count 10, only 5 are copied. Testing against size - start avoids
  // the overflow that start + count could have.
  if (count > size - start) count = size - start;
  std::memcpy(entries, palette->entries.data() + start, count * sizeof(PALETTEENTRY));
  return count;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries) {
  if (DisplayBits() != 8) return 0;
  if (!entries) return 256;
  if (start >= 256) return 0;
  if (count > 256 - start) count = 256 - start;
  // These are the screen colours of the moment, which a later realisation can change.
  for (UINT i = 0; i < count; ++i) {
    uint32_t rgb = SystemPaletteRgb(static_cast<int>(start + i));
    entries[i] = PALETTEENTRY{static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8),
                              static_cast<BYTE>(rgb), 0};
  }
  return count;
}
