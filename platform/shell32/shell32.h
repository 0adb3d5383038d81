// SHELL32 part of the Win32 subset: files dragged from a file manager and dropped on a window
// that accepts them (DragAcceptFiles) arrive as WM_DROPFILES with a drop handle, read with
// DragQueryFile and released with DragFinish.
#pragma once

#include "platform/types.h"

#include "platform/kernel/kernel.h"
#include "platform/user/user.h"

struct HDROP__;
typedef struct HDROP__* HDROP;

// What a drop handle's memory holds: this header, then the names (pFiles bytes from its start),
// each ending with a NUL and the list with a second NUL; characters of 16 bits when fWide.
struct DROPFILES {
  DWORD pFiles;
  POINT pt;  // client coordinates of the window the files were dropped on
  BOOL fNC;  // the point lies in the window's non-client area
  BOOL fWide;
};

// Sets or clears WS_EX_ACCEPTFILES.
void DragAcceptFiles(HWND window, BOOL accept);
// index 0xFFFFFFFF: the number of files. Otherwise the name of file index: its length without
// the NUL when file is NULL, else the characters copied into file (at most size - 1, then NUL).
UINT DragQueryFile(HDROP drop, UINT index, LPSTR file, UINT size);
// The drop point in client coordinates; TRUE when it lies in the client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
// Releases the drop handle.
void DragFinish(HDROP drop);
