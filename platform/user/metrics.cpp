// System metrics and system colours of the classic look.
#include "platform/user/window.h"

#include "platform/drivers/driver.h"

// Answers queries about sizes, colours and settings. Most metrics are fixed pixel counts; the
// screen size and the work area are asked for on each call, so they follow the display. Unknown
// metrics give 0 and unknown parameter actions give FALSE.
int GetSystemMetrics(int index) {
  SIZE screen = taviro::gdi::ScreenSize();
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return screen.cx;
    case SM_CYSCREEN:
      return screen.cy;
    case SM_CXMAXIMIZED:
    case SM_CYMAXIMIZED: {
      // A maximised window's frame lies just beyond the work area's edges.
      RECT area = taviro::drivers::CurrentDriver().WorkArea();
      // The frame counts on both sides: with a 4 pixel frame, a work area 1024 wide gives 1032.
      int frame = 2 * GetSystemMetrics(SM_CXFRAME);
      return frame + (index == SM_CXMAXIMIZED ? area.right - area.left : area.bottom - area.top);
    }
    case SM_CYFULLSCREEN:
      // The 18 is the caption height returned below, so a screen 768 high gives 750. The two must
      // change together.
      return screen.cy - 18;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return 16;
    case SM_CYCAPTION:
    case SM_CYMENU:
    case SM_CXSIZE:
    case SM_CYSIZE:
      return 18;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
      return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
      return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
      return 13;
    default:
      return 0;
  }
}

DWORD GetSysColor(int index) {
  return taviro::gdi::SystemColour(index);
}

// The result goes through value, so a null pointer fails for both supported actions. The param and
// winIni arguments are ignored.
BOOL SystemParametersInfo(UINT action, UINT param, LPVOID value, UINT winIni) {
  switch (action) {
    case SPI_GETWHEELSCROLLLINES:
      if (!value) return FALSE;
      *static_cast<UINT*>(value) = 3;  // Windows' own default
      return TRUE;
    case SPI_GETWORKAREA:
      if (!value) return FALSE;
      *static_cast<RECT*>(value) = taviro::drivers::CurrentDriver().WorkArea();
      return TRUE;
    default:
      return FALSE;
  }
}
