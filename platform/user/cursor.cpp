// The system cursors: LoadCursor, SetCursor and the name the drivers and the dump use.
#include "platform/user/window.h"

#include "platform/drivers/driver.h"

namespace taviro::user {

namespace {

// Stock cursor handles carry their resource number; no memory stands behind them.
constexpr uintptr_t kCursorBase = 0x7E000000;

HCURSOR Stock(uintptr_t id) {
  return reinterpret_cast<HCURSOR>(kCursorBase + id);
}

HCURSOR& Current() {
  static HCURSOR cursor = Stock(32512);
  return cursor;
}

}  // namespace

const char* CursorName(HCURSOR cursor) {
  uintptr_t value = reinterpret_cast<uintptr_t>(cursor);
  if (!cursor) return "none";
  switch (value - kCursorBase) {
    case 32513:
      return "ibeam";
    case 32514:
      return "wait";
    case 32515:
      return "cross";
    case 32650:
      return "appstarting";
    case 32648:
      return "no";
    case 32649:
      return "hand";
    case 32646:
      return "sizeall";
    case 32516:
      return "uparrow";
    default:
      return "arrow";
  }
}

}  // namespace taviro::user

using namespace taviro::user;

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (instance || !IS_INTRESOURCE(name)) return nullptr;  // no cursor resources in this program
  uintptr_t id = reinterpret_cast<uintptr_t>(name);
  switch (id) {
    case 32512:
    case 32513:
    case 32514:
    case 32515:
    case 32516:
    case 32646:
    case 32648:
    case 32649:
    case 32650:
      return Stock(id);
    default:
      return nullptr;
  }
}

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = Current();
  if (cursor != old) {
    Current() = cursor;
    taviro::drivers::CurrentDriver().CursorChanged(CursorName(cursor));
  }
  return old;
}

HCURSOR GetCursor(void) {
  return Current();
}
