// Compiled resources as the resource compiler (tools/rc) emits them and the user part reads them:
// LoadMenu, LoadAccelerators, DialogBox, CreateDialog, LoadBitmap and LoadIcon find them by number.
#pragma once

#include "platform/types.h"

#include <cstddef>

namespace taviro::res {

enum ResourceType : int { kMenu = 4, kDialog = 5, kAccelerators = 9, kBitmap = 2, kIcon = 3 };

// One menu item or popup. Popups have children and id 0; flags hold MF_POPUP, MF_GRAYED and the
// like.
struct MenuItem {
  const char* text;
  UINT id;
  UINT flags;
  const MenuItem* children;
  int childCount;
};
struct Menu {
  const MenuItem* items;
  int itemCount;
};

// As Win32's ACCEL: fVirt holds FVIRTKEY, FCONTROL, FSHIFT, FALT, FNOINVERT.
struct AccelEntry {
  BYTE fVirt;
  WORD key;
  WORD cmd;
};
struct Accelerators {
  const AccelEntry* entries;
  int count;
};

// A control of a dialog template, in dialog units, with the style bits the statement implies.
struct DialogControl {
  const char* className;  // "BUTTON", "EDIT", "STATIC", or a registered class
  const char* text;
  int id;
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;
};
struct DialogTemplate {
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;
  const char* caption;
  const char* fontFace;  // none: the system font
  WORD fontPoints;
  const DialogControl* controls;
  int controlCount;
};

// The bytes of a .bmp or .ico file, as the resource script names it.
struct FileData {
  const unsigned char* bytes;
  size_t size;
};

struct Resource {
  int type;
  int id;
  const void* data;  // Menu, Accelerators, DialogTemplate or FileData, by type
};

// A program or test makes its compiled table known before it loads any resource.
void RegisterResources(const Resource* table, int count);
const Resource* FindResource(int type, int id);

}  // namespace taviro::res
