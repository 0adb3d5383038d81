// The window record and the internal operations that the sources of platform/user (and the
// menu, dialog and control modules built on them) share.
#pragma once

#include "platform/gdi/device.h"
#include "platform/rect_math.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace taviro::user {

using taviro::Empty;
using taviro::Inside;
using taviro::Intersect;

struct WindowClass {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int classExtra = 0;
  int windowExtra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  LPCSTR menuName = nullptr;  // as given: a resource number or a pointer to a lasting name
  std::string menuNameText;
};

// One bar of a WS_HSCROLL / WS_VSCROLL window.
struct ScrollBar {
  int min = 0;
  int max = 100;  // the range a fresh standard bar has
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  bool tracking = false;
  bool shown = false;  // follows the WS_HSCROLL / WS_VSCROLL style bit
  bool disabled = false;
};

struct Window {
  HWND handle = nullptr;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  HINSTANCE instance = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  std::string text;
  LONG_PTR id = 0;       // child windows: the control id
  HMENU menu = nullptr;  // top-level windows: the menu bar
  LONG_PTR userData = 0;
  std::vector<uint8_t> extraBytes;  // cbWndExtra, dialog longs included

  // Tree: children in z-order, top first (creation order); top-level windows are children of
  // the desktop, also top first.
  Window* parent = nullptr;
  Window* owner = nullptr;
  // An ownerless top-level window that stops another (a task-modal message box): the host
  // keeps it in front of that window as if owned by it.
  HWND hostOwner = nullptr;
  std::vector<Window*> children;

  RECT rect{};        // window rectangle, parent client coordinates (screen for top-level)
  RECT client{};      // client rectangle, parent client coordinates
  RECT normalRect{};  // the rectangle to come back to from maximised or minimised

  ScrollBar hbar;
  ScrollBar vbar;

  // Painting: the invalid part of the client area as one rectangle (client coordinates).
  RECT invalid{};
  bool needErase = false;
  bool needNcPaint = false;
  bool inPaint = false;

  bool ncActive = false;  // the caption is drawn active (WM_NCACTIVATE)
  bool destroying = false;
  bool created = false;          // WM_CREATE has been handled
  HWND lastFocus = nullptr;      // top-level windows: the focus to restore on activation
  int pressedCaptionButton = 0;  // HTCLOSE / HTMINBUTTON / HTMAXBUTTON while held down

  // Pixels of a top-level window: frame, caption, menu bar, client area and all children.
  std::shared_ptr<gdi::Surface> surface;  // shared with the device contexts on it
  int liveDcs = 0;
  bool surfaceDirty = false;
  bool resizePending = false;

  // For the modules built on this layer: a control's own record (owned here, so that it goes
  // with the window; see ControlState in platform/controls) and a dialog's.
  std::shared_ptr<void> controlData;
  void* dialogData = nullptr;
};

// ---- Windows (window.cpp, tree.cpp) ----
Window* FromHandle(HWND handle);  // none for a handle that is no (longer a) window
Window* Desktop();
Window* TopLevelOf(Window* window);  // the window itself when it is top-level
bool IsTopLevel(const Window* window);
bool IsVisibleDeep(const Window* window);  // visible with every ancestor, top-level not minimised
bool IsEnabledDeep(const Window* window);
std::vector<Window*> TopLevelWindows();  // z-order, top first
WindowClass* FindClass(const char* name);
LRESULT Send(Window* window, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Geometry (geometry.cpp) ----
// Positions are kept within +-kMaxPosition and sizes within 0..kMaxSize, so that a position
// and a size always add up without overflow.
constexpr int kMaxPosition = 1 << 24;
constexpr int kMaxSize = 16384;
// Screen position of a window's rectangle and client area.
RECT ScreenRect(const Window* window);
RECT ScreenClient(const Window* window);
POINT ClientOrigin(const Window* window);  // screen position of client (0, 0)
// Non-client widths of a window's style.
int FrameWidth(DWORD style, DWORD exStyle, bool child);
bool HasCaption(const Window* window);
bool HasMenuBar(const Window* window);
RECT CaptionRect(const Window* window);             // window coordinates
RECT MenuBarRect(const Window* window);             // window coordinates
RECT ScrollBarRect(const Window* window, int bar);  // window coordinates; empty when hidden
RECT SizeBoxRect(const Window* window);  // window coordinates; empty unless both bars show
// Recomputes the client rectangle from the window rectangle and sends WM_SIZE when it changed.
void RecalcClient(Window* window, bool notify);
void SetWindowRectInternal(Window* window, const RECT& rect, bool notify, bool repaint);

// ---- Painting (paint.cpp) ----
void Invalidate(Window* window, const RECT* clientRect, bool erase);
void InvalidateTree(Window* window, bool erase);  // the window, its frame and its children
void InvalidateScreenArea(Window* topLevel, const RECT& windowArea);
// The next window that wants WM_PAINT / WM_NCPAINT, top-level windows first.
Window* NextToPaint();
bool AnythingToPaint();
void PaintNonClient(Window* window);  // sends WM_NCPAINT where needed
void PaintNow(Window* window, bool children);
// Surfaces: allocate or resize a top-level window's surface to its window rectangle.
void FitSurface(Window* topLevel);
// A device context on the client area or (whole) the window rectangle, clipped to what of it
// is inside every ancestor's client area and, when given, to limit (in the same coordinates).
// Children keep their pixels: what the DC draws over them is put back by EndDc.
HDC MakeDc(Window* window, bool whole, const RECT* limit = nullptr);
bool EndDc(HDC dc);
void PresentDirty();

// ---- Non-client area (nonclient.cpp) ----
void DrawNonClient(Window* window);
LRESULT HitTest(Window* window, POINT screen);
RECT CaptionButtonRect(const Window* window, int hit);  // window coordinates; empty if none
// DefWindowProc's handling of WM_NCLBUTTONDOWN and WM_NCLBUTTONDBLCLK.
void NcButtonDown(Window* window, int hit, POINT screen);
void NcDoubleClick(Window* window, int hit);

// ---- Scroll bars (scrollbar.cpp) ----
ScrollBar* BarOf(Window* window, int bar);
void DrawScrollBars(Window* window, gdi::Surface& surface, POINT windowOrigin, RECT clip);
void TrackScrollBar(Window* window, int bar, POINT screen);

// ---- Focus and activation (focus.cpp) ----
void Activate(Window* window, int how);  // WA_ACTIVE or WA_CLICKACTIVE; none: deactivate
void WindowGoing(Window* window);        // before a window is hidden or destroyed
Window* ActiveWindow();
Window* FocusWindow();

// ---- Messages (message.cpp) ----
void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, POINT pt);
void PostFront(const MSG& msg);
void RemoveMessagesFor(HWND window);
bool QueueEmpty();
// Takes the next message that the filter accepts, without waiting; input messages update the
// key state as they are taken.
bool TakeMessage(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove);
bool TakeFirst(MSG* msg, bool (*accept)(const MSG& msg));  // removes the first accepted message
// Waits until something arrives from a driver (or the script acts). False when nothing can
// ever arrive.
bool WaitForInput(int timeoutMs);

// ---- Timers (timer.cpp) ----
// The WM_TIMER of the timer due first that the filter accepts (none while messages wait or
// windows want painting: timers come last). Taking it (remove) schedules the timer's next turn.
bool TakeTimer(MSG* msg, HWND window, UINT filterMin, UINT filterMax, bool remove);
// Milliseconds until the next timer the filter accepts is due on the timers' clock: 0 when one
// is due, -1 when there is none.
int MillisecondsToNextTimer(HWND window = nullptr, UINT filterMin = 0, UINT filterMax = 0);
void KillTimersOf(HWND window);
// The timers' clock: the tick count, or the scripted user's clock while a script drives the
// headless driver; tests may set their own (null: back to those).
DWORD TimerClock();
void SetTimerClock(DWORD (*clock)());

// Runs a nested modal loop until *done turns true or WM_QUIT arrives (which it posts again for
// the outer loop). filter: called for each message before it is translated and dispatched;
// returns true when it handled the message. The automation counts the loop as idle whenever
// the queue is empty and nothing is left to paint. Returns false after WM_QUIT.
bool RunModalLoop(const bool* done, bool (*filter)(MSG* msg, void* context), void* context);
int LoopDepth();

// ---- Input (input.cpp) ----
void SetKeyDown(int vk, bool down);  // the key state that GetKeyState reports
bool AsyncKeyDown(int vk);
// From a driver or the script: routes to the focus window. hostText: the host sends the
// printable characters of its keys itself (TextEvent), so TranslateMessage makes only the
// control characters from them.
void KeyEvent(int vk, bool down, bool hostText = false);
void CharEvent(unsigned char ch);  // a typed character for the focus window
// Text the host typed, in UTF-8: one WM_CHAR per Windows-1252 byte for the focus window.
void TextEvent(const char* utf8);
// For each message taken from the queue: true for a character the host typed for a key press
// that was taken but never translated (a menu or an accelerator had the key), which is dropped.
bool DropsHostText(const MSG& msg);
// The Windows-1252 bytes of a UTF-8 text; what the code page lacks, or is not text, is dropped.
std::string Windows1252FromUtf8(const char* utf8);
void MouseMove(POINT screen);
void MouseButton(int button, bool down, bool doubleClick,
                 POINT screen);  // 0 left, 1 right, 2 middle
void MouseWheel(int delta, POINT screen);
POINT CursorPos();
// From a driver: another program took the keyboard from every window of this one. Ends the
// open menu and releases the mouse capture.
void ApplicationDeactivated();
// Reads mouse messages until the left button comes up, calling step for each move (and, with
// repeatMs > 0, again every repeatMs while nothing happens). Used by caption buttons, scroll
// bars and the menu module's tracking.
void TrackMouse(void (*step)(POINT screen, bool up, void* context), void* context, int repeatMs);

// ---- Cursors (cursor.cpp) ----
const char* CursorName(HCURSOR cursor);  // "arrow", "wait", "ibeam" ...

// ---- Menus (menu_*.cpp) ----
// The menu bar painted into bar; a press on the bar or the system menu box; the keyboard menu
// (Alt or F10 alone: 0, else Alt with a letter or Alt+Space); the open popup's "menu: ..." line
// of the window dump.
void PaintMenuBar(HWND window, HDC dc, const RECT* bar);
void MenuBarMouse(HWND window, POINT screen);
void MenuKey(HWND window, UINT character);
void AppendMenuDump(std::string* out);

// ---- Predefined classes (platform/controls/classes.cpp) ----
// Registers the predefined class of that name ("BUTTON", "EDIT", ... and the dialog class) when
// it is one and not registered yet; the window core asks on the first use of a name it lacks.
void RegisterBuiltinClass(const char* name);

// Called when the program or a script asks whether every loop is idle (for automation).
bool Idle();

}  // namespace taviro::user
