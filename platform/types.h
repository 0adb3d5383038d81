// Scalar types, handles and the small records that every area of the Win32 subset shares.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef unsigned int UINT;
typedef int INT;
typedef char CHAR;
typedef short SHORT;
typedef unsigned short USHORT;
typedef uint32_t COLORREF;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef DWORD* LPDWORD;
typedef BYTE* LPBYTE;
typedef LONG* LPLONG;
// On Windows these are long and unsigned long, 32 bits wide. Here they keep the width, which
// the DIB headers, the resource data and the file formats are laid out in; the spelling is held
// to Windows' by compiling the program against the real headers (scripts/build-win32.sh).
static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(ULONG) == 4 &&
              sizeof(COLORREF) == 4);

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef CALLBACK
#define CALLBACK
#define WINAPI
#define APIENTRY
#endif
#define MAX_PATH 260

// Handles are distinct pointer types, as with STRICT on Windows.
#define TAVIRO_DECLARE_HANDLE(name) \
  struct name##__;                  \
  typedef struct name##__* name
typedef void* HANDLE;
TAVIRO_DECLARE_HANDLE(HWND);
TAVIRO_DECLARE_HANDLE(HINSTANCE);
TAVIRO_DECLARE_HANDLE(HDC);
typedef void* HGDIOBJ;
TAVIRO_DECLARE_HANDLE(HBITMAP);
TAVIRO_DECLARE_HANDLE(HBRUSH);
TAVIRO_DECLARE_HANDLE(HPEN);
TAVIRO_DECLARE_HANDLE(HFONT);
TAVIRO_DECLARE_HANDLE(HPALETTE);
TAVIRO_DECLARE_HANDLE(HRGN);
TAVIRO_DECLARE_HANDLE(HMENU);
TAVIRO_DECLARE_HANDLE(HACCEL);
TAVIRO_DECLARE_HANDLE(HICON);
TAVIRO_DECLARE_HANDLE(HCURSOR_);
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef HANDLE HGLOBAL;
#undef TAVIRO_DECLARE_HANDLE
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

struct POINT {
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;
struct SIZE {
  LONG cx;
  LONG cy;
};
typedef SIZE* LPSIZE;
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define MAKELONG(a, b) \
  ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEINTRESOURCE(i) ((LPCSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)
typedef uintptr_t DWORD_PTR;

#define RGB(r, g, b) \
  ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))
