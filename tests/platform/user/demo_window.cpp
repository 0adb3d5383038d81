// A small window program for the automation tests: a main window "Demo" with a vertical scroll
// bar, a child (id 5) that paints a DIB, a line, a filled rectangle and a text and collects the
// characters typed into it, and a label (id 6) that reports what happened.
#include "platform/user/entry.h"
#include "platform/win32.h"

#include <cstdio>
#include <string>

namespace {

// Shows a main window holding a painted child and a label, then pumps messages until the main
// window is destroyed. The two window procedures turn mouse, key and scroll messages into short
// strings and pass them to Report, so the label's text is the visible record of the latest event.
// The label is its own window, created last and kept in a shared handle that Report writes
// through. Typed characters are kept in the child's window text instead.
HWND label = nullptr;
// Counts WM_LBUTTONDOWN. The second press of a double click arrives as WM_LBUTTONDBLCLK and leaves
// the count alone.
int clicks = 0;

void Report(const std::string& text) {
  SetWindowText(label, text.c_str());
}

void PaintChild(HWND window, HDC dc) {
  // FillRect leaves out the right and bottom edges, so pixels 0 to 39 are filled each way.
  RECT square{0, 0, 40, 40};
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  FillRect(dc, &square, blue);
  DeleteObject(blue);

  HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ oldPen = SelectObject(dc, red);
  MoveToEx(dc, 50, 5, nullptr);
  LineTo(dc, 150, 5);
  // A pen must not be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, oldPen);
  DeleteObject(red);

  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOut(dc, 50, 20, "Hello", 5);

  // A 4 x 2 DIB of 24 bits, bottom row first: top row green, bottom row red.
  struct {
    // A 24-bit DIB needs no colour table, so the header alone can stand in for a BITMAPINFO.
    BITMAPINFOHEADER header;
  } info{};
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  info.header.biWidth = 4;
  info.header.biHeight = 2;
  info.header.biPlanes = 1;
  info.header.biBitCount = 24;
  info.header.biCompression = BI_RGB;
  // DIB rows are padded to a multiple of four bytes; 4 pixels of 3 bytes make 12, so no padding is
  // needed.
  unsigned char rows[2][12];
  for (int x = 0; x < 4; ++x) {
    // Each pixel is stored blue, green, red.
    rows[0][3 * x] = 0, rows[0][3 * x + 1] = 0, rows[0][3 * x + 2] = 255;  // bottom: red
    rows[1][3 * x] = 0, rows[1][3 * x + 1] = 255, rows[1][3 * x + 2] = 0;  // top: green
  }
  SetDIBitsToDevice(dc, 160, 40, 4, 2, 0, 0, 0, 2, rows, reinterpret_cast<BITMAPINFO*>(&info),
                    DIB_RGB_COLORS);
}

LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      PaintChild(window, dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // Characters go to the focus window, so the click is what lets later typing reach this
      // child.
      SetFocus(window);
      Report("clicks=" + std::to_string(++clicks));
      return 0;
    case WM_LBUTTONDBLCLK:
      Report("double");
      return 0;
    case WM_CHAR: {
      if (wParam < 32) return 0;  // control characters, such as Ctrl+W's
      char text[256];
      GetWindowText(window, text, sizeof text);
      // The window text is the typing buffer: with "a" stored, typing x writes back "ax".
      std::string now = text;
      now += static_cast<char>(wParam);
      SetWindowText(window, now.c_str());
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_F2) Report("f2");
      // A negative GetKeyState means the key is down.
      if (wParam == 'W' && GetKeyState(VK_CONTROL) < 0) Report("ctrl+w");
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_VSCROLL:
      // SB_ENDSCROLL follows the scroll action and would overwrite the report of it.
      if (LOWORD(wParam) != SB_ENDSCROLL)
        Report("vscroll " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char** argv) {
  HINSTANCE instance = taviro::user::ExecutableInstance();
  WNDCLASS wc{};
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A system colour passed as a class brush is its index plus one, so that index 0 differs from no
  // brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "DEMO_MAIN";
  if (!RegisterClass(&wc)) return 1;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ChildProc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "DEMO_CHILD";
  if (!RegisterClass(&wc)) return 1;
  // The structure is reused, so the double-click style must be cleared here; the cursor, instance
  // and brush carry over.
  wc.style = 0;
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "DEMO_LABEL";
  if (!RegisterClass(&wc)) return 1;

  HWND main = CreateWindow("DEMO_MAIN", "Demo", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 10, 10, 400, 300,
                           nullptr, nullptr, instance, nullptr);
  if (!main) return 1;
  // For a child window the menu argument carries its id.
  CreateWindow("DEMO_CHILD", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 200, 100, main,
               reinterpret_cast<HMENU>(5), instance, nullptr);
  label = CreateWindow("DEMO_LABEL", "ready", WS_CHILD | WS_VISIBLE, 10, 150, 200, 20, main,
                       reinterpret_cast<HMENU>(6), instance, nullptr);
  SetScrollRange(main, SB_VERT, 0, 10, FALSE);
  ShowWindow(main, SW_SHOWDEFAULT);
  UpdateWindow(main);

  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}
