// WinHelp: the help window with a Contents and a Back button over a read-only, scrolling view
// of one topic of the help file. Built on Win32 calls alone, so that the Windows build opens the
// same plain-text help in the same window (the system's WinHelp cannot read it).
#include "platform/user/winhelp_internal.h"
#include "platform/win32.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace taviro::user {
namespace {

// Shows one topic of a help file at a time in a single window that later calls reuse. A call to
// WinHelp reads the file, replaces the shared state in help, creates the window if there is none
// and hands an index to ShowTopic. The buttons, and clicks on the contents lines, also go through
// ShowTopic, which keeps the history, while the scrolling input goes through ScrollTo. The current
// topic and the history are indices into the topics list, so they have to be reset whenever that
// list is replaced.
const char kHelpClass[] = "TAVIRO_HELP";
const char kViewClass[] = "TAVIRO_HELPVIEW";
const char kHelpCaption[] = "Taviro Help";
constexpr int kContentsButton = 1, kBackButton = 2, kView = 3;
constexpr int kButtonBar = 30;
constexpr int kMargin = 6;

struct HelpState {
  HWND window = nullptr;
  std::vector<HelpTopic> topics;
  int current = -1;  // index into topics
  std::vector<int> history;
  int top = 0;    // first line shown
  int link = -1;  // the line of the link that Tab chose, -1: none yet
} help;

HFONT TextFont() {
  static HFONT font = CreateFont(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                 VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  return font;
}
HFONT TitleFont() {
  static HFONT font = CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                                 VARIABLE_PITCH | FF_SWISS, "Arial");
  return font;
}
HFONT LinkFont() {
  static HFONT font = CreateFont(13, 0, 0, 0, FW_NORMAL, 0, TRUE, 0, ANSI_CHARSET, 0, 0, 0,
                                 VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
  return font;
}
constexpr int kLineHeight = 15;
constexpr int kTitleHeight = 28;
constexpr int kColumn = 120;                      // a tab's column stops, from the margin
constexpr COLORREF kLinkColour = RGB(0, 128, 0);  // links are green and underlined

// Turns a topic number from the file into an index; with duplicate numbers the first topic wins,
// and -1 means there is none.
int TopicIndex(int number) {
  for (size_t i = 0; i < help.topics.size(); ++i)
    if (help.topics[i].number == number) return int(i);
  return -1;
}

// The topic a line of the current topic leads to: the contents' lines that begin with a topic's
// number are links. -1 for other lines.
int LinkTarget(int line) {
  if (help.current < 0 || help.topics[help.current].number != 0) return -1;
  const std::vector<std::string>& lines = help.topics[help.current].lines;
  if (line < 0 || line >= int(lines.size())) return -1;
  const std::string& text = lines[line];
  size_t digits = text.find_first_not_of(' ');
  if (digits == std::string::npos || !std::isdigit(static_cast<unsigned char>(text[digits])))
    return -1;
  int target = TopicIndex(std::atoi(text.c_str() + digits));
  return target == help.current ? -1 : target;
}

HWND View() {
  return help.window ? GetDlgItem(help.window, kView) : nullptr;
}

// Counts whole lines below the title: a client height of 328 gives (328 - 28) / 15 = 20. The
// minimum of 1 keeps paging moving in a very small window.
int VisibleLines(HWND view) {
  RECT client;
  GetClientRect(view, &client);
  return std::max(1, int(client.bottom - client.top - kTitleHeight) / kLineHeight);
}

int LineCount() {
  return help.current >= 0 ? int(help.topics[help.current].lines.size()) : 0;
}

void UpdateScroll(HWND view) {
  int visible = VisibleLines(view), count = LineCount();
  // With 50 lines and 20 visible, top stays within 0 to 30. The outer max turns the negative limit
  // of a topic shorter than the view into 0.
  help.top = std::max(0, std::min(help.top, count - visible));
  // An empty range makes Windows hide the standard bar when everything fits.
  if (count <= visible) {
    SetScrollRange(view, SB_VERT, 0, 0, TRUE);
    return;
  }
  // The range counts lines, and the page size shortens the thumb's travel: with 50 lines and a
  // page of 20 the last position is 49 - 20 + 1 = 30, the same limit as the clamp above.
  SCROLLINFO info = {
      sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, count - 1, UINT(visible), help.top, 0};
  SetScrollInfo(view, SB_VERT, &info, TRUE);
}

// Callers may pass a line before the start or past the end, since UpdateScroll clamps it before
// the repaint.
void ScrollTo(HWND view, int top) {
  help.top = top;
  UpdateScroll(view);
  InvalidateRect(view, nullptr, TRUE);
}

void ShowTopic(int index, bool remember) {
  if (index < 0 || size_t(index) >= help.topics.size()) return;
  if (remember && help.current >= 0 && help.current != index) help.history.push_back(help.current);
  help.current = index;
  help.top = 0;
  help.link = -1;
  HWND view = View();
  if (view == nullptr) return;
  // The view's window text carries the topic, so that scripts and dumps can read it.
  const HelpTopic& topic = help.topics[index];
  std::string text = topic.title;
  for (const std::string& line : topic.lines) text += "\n" + line;
  SetWindowText(view, text.c_str());
  EnableWindow(GetDlgItem(help.window, kBackButton), !help.history.empty());
  ScrollTo(view, 0);
}

// Draws a line whose tabs start columns at multiples of kColumn from the margin; returns where
// its text ends.
int DrawColumns(HDC dc, const std::string& text, int x, int y) {
  size_t start = 0;
  for (;;) {
    size_t tab = text.find('\t', start);
    std::string part =
        text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
    SIZE size = {0, 0};
    if (!part.empty()) {
      TextOut(dc, x, y, part.c_str(), int(part.size()));
      GetTextExtentPoint32(dc, part.c_str(), int(part.size()), &size);
    }
    x += size.cx;
    if (tab == std::string::npos) return x;
    x = kMargin + ((x - kMargin) / kColumn + 1) * kColumn;
    start = tab + 1;
  }
}

// Tab and Shift+Tab choose the next and the previous link, scrolled into view.
void ChooseLink(HWND view, bool forward) {
  int count = LineCount();
  if (count == 0) return;
  int line = help.link;
  for (int step = 0; step < count; ++step) {
    line = forward ? (line + 1) % count : (line <= 0 ? count - 1 : line - 1);
    if (LinkTarget(line) < 0) continue;
    help.link = line;
    int visible = VisibleLines(view);
    if (line < help.top) help.top = line;
    if (line >= help.top + visible) help.top = line - visible + 1;
    UpdateScroll(view);
    InvalidateRect(view, nullptr, TRUE);
    return;
  }
}

void PaintView(HWND view) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(view, &paint);
  RECT client;
  GetClientRect(view, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  if (help.current >= 0) {
    const HelpTopic& topic = help.topics[help.current];
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, TitleFont());
    RECT title = {kMargin, 4, client.right - kMargin, kTitleHeight};
    DrawText(dc, topic.title.c_str(), -1, &title, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
    bool focused = GetFocus() == view;
    for (int i = help.top; i < int(topic.lines.size()); ++i) {
      int y = kTitleHeight + (i - help.top) * kLineHeight;
      if (y >= client.bottom) break;
      const std::string& text = topic.lines[i];
      bool link = LinkTarget(i) >= 0;
      SetTextColor(dc, link ? kLinkColour : GetSysColor(COLOR_WINDOWTEXT));
      if (!link) {
        SelectObject(dc, TextFont());
        DrawColumns(dc, text, kMargin, y);
        continue;
      }
      // A link's indentation is not underlined.
      SelectObject(dc, TextFont());
      SIZE indent = {0, 0};
      size_t blanks = text.find_first_not_of(' ');
      if (blanks > 0) GetTextExtentPoint32(dc, text.c_str(), int(blanks), &indent);
      int left = kMargin + int(indent.cx);
      SelectObject(dc, LinkFont());
      int right = DrawColumns(dc, text.substr(blanks), left, y);
      if (focused && i == help.link) {
        // The link that Enter opens, framed as a focused control is.
        RECT frame = {left - 2, y, right + 2, y + kLineHeight};
        DrawFocusRect(dc, &frame);
      }
    }
    SelectObject(dc, old);
  }
  EndPaint(view, &paint);
}

LRESULT CALLBACK ViewWndProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
  int visible = VisibleLines(view);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintView(view);
      return 0;
    case WM_SIZE:
      UpdateScroll(view);
      return 0;
    case WM_LBUTTONDOWN: {
      SetFocus(view);
      // A line of the contents that begins with a topic number leads to that topic.
      int y = short(HIWORD(lParam)) - kTitleHeight;
      if (help.current < 0 || help.topics[help.current].number != 0 || y < 0) return 0;
      int target = LinkTarget(help.top + y / kLineHeight);
      if (target >= 0) ShowTopic(target, true);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(view, nullptr, TRUE);  // the chosen link's frame
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS;
    case WM_MOUSEWHEEL:
      ScrollTo(view, help.top + (GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -3 : 3));
      return 0;
    case WM_VSCROLL:
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          ScrollTo(view, help.top - 1);
          break;
        case SB_LINEDOWN:
          ScrollTo(view, help.top + 1);
          break;
        case SB_PAGEUP:
          ScrollTo(view, help.top - visible);
          break;
        case SB_PAGEDOWN:
          ScrollTo(view, help.top + visible);
          break;
        case SB_TOP:
          ScrollTo(view, 0);
          break;
        case SB_BOTTOM:
          ScrollTo(view, LineCount());
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          ScrollTo(view, int(HIWORD(wParam)));
          break;
        default:
          break;
      }
      return 0;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP:
          ScrollTo(view, help.top - 1);
          break;
        case VK_DOWN:
          ScrollTo(view, help.top + 1);
          break;
        case VK_PRIOR:
          ScrollTo(view, help.top - visible);
          break;
        case VK_NEXT:
          ScrollTo(view, help.top + visible);
          break;
        case VK_HOME:
          ScrollTo(view, 0);
          break;
        case VK_END:
          ScrollTo(view, LineCount());
          break;
        case VK_ESCAPE:
          PostMessage(help.window, WM_CLOSE, 0, 0);
          break;
        case VK_TAB:
          ChooseLink(view, GetKeyState(VK_SHIFT) >= 0);
          break;
        case VK_RETURN:
          if (int target = LinkTarget(help.link); target >= 0) ShowTopic(target, true);
          break;
        default:
          break;
      }
      return 0;
    default:
      return DefWindowProc(view, message, wParam, lParam);
  }
}

// The buttons keep fixed places in the top strip and the view takes the rest; the max keeps its
// height from going negative in a window lower than the strip.
void Layout(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  MoveWindow(GetDlgItem(window, kContentsButton), 4, 4, 75, 22, TRUE);
  MoveWindow(GetDlgItem(window, kBackButton), 83, 4, 75, 22, TRUE);
  MoveWindow(GetDlgItem(window, kView), 0, kButtonBar, client.right,
             std::max(0, int(client.bottom) - kButtonBar), TRUE);
}

LRESULT CALLBACK HelpWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      HFONT font = TextFont();
      HWND contents =
          CreateWindow("BUTTON", "&Contents", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10,
                       window, (HMENU)(INT_PTR)kContentsButton, nullptr, nullptr);
      HWND back = CreateWindow("BUTTON", "&Back", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10,
                               window, (HMENU)(INT_PTR)kBackButton, nullptr, nullptr);
      HWND view =
          CreateWindowEx(WS_EX_CLIENTEDGE, kViewClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0,
                         10, 10, window, (HMENU)(INT_PTR)kView, nullptr, nullptr);
      // Returning -1 makes the window's creation fail, which WinHelp sees as a null handle.
      if (!contents || !back || !view) return -1;
      // The 10 by 10 sizes above are placeholders until WM_SIZE runs Layout.
      SendMessage(contents, WM_SETFONT, (WPARAM)font, FALSE);
      SendMessage(back, WM_SETFONT, (WPARAM)font, FALSE);
      return 0;
    }
    case WM_SIZE:
      Layout(window);
      return 0;
    case WM_SETFOCUS:
      // Focus is passed on to the view so that the arrow and paging keys scroll the text.
      SetFocus(GetDlgItem(window, kView));
      return 0;
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      FillRect((HDC)wParam, &client, GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kContentsButton) {
        ShowTopic(0, true);
        SetFocus(View());
      } else if (LOWORD(wParam) == kBackButton && !help.history.empty()) {
        int previous = help.history.back();
        // Popped before ShowTopic, which sets the Back button from what is left. Passing false
        // keeps the topic being left out of the history, or Back would swing between two topics.
        help.history.pop_back();
        ShowTopic(previous, false);
        SetFocus(View());
      }
      return 0;
    case WM_DESTROY:
      // Clearing the handle makes the next WinHelp call create a new window, and makes View return
      // null until then.
      help.window = nullptr;
      help.history.clear();
      help.current = -1;
      return 0;
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}

// Registers both classes once; later calls return at the flag. One WNDCLASS serves for both, with
// only the procedure, icon and name changed.
bool RegisterHelpClasses() {
  static bool done = false;
  if (done) return true;
  WNDCLASS wc = {};
  wc.lpfnWndProc = HelpWndProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = LoadIcon(nullptr, IDI_QUESTION);
  wc.lpszClassName = kHelpClass;
  if (!RegisterClass(&wc)) return false;
  wc.lpfnWndProc = ViewWndProc;
  wc.hIcon = nullptr;
  wc.lpszClassName = kViewClass;
  if (!RegisterClass(&wc)) return false;
  done = true;
  return true;
}

}  // namespace
}  // namespace taviro::user

using namespace taviro::user;

BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, ULONG_PTR data) {
  if (command == HELP_QUIT) {
    if (help.window) DestroyWindow(help.window);
    return TRUE;
  }
  if (command == HELP_SETINDEX) return TRUE;
  int number;
  switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
      number = int(data);
      break;
    case HELP_CONTENTS:
    case HELP_HELPONHELP:
    case HELP_FINDER:
      number = 0;
      break;
    default:
      return FALSE;
  }
  std::vector<HelpTopic> topics;
  if (!ReadHelpFile(helpFile, &topics)) {
    std::string text = std::string("Cannot open the help file\n") + (helpFile ? helpFile : "");
    MessageBox(owner, text.c_str(), "Help", MB_OK | MB_ICONHAND);
    return FALSE;
  }
  help.topics = std::move(topics);
  help.history.clear();
  help.current = -1;
  int index = TopicIndex(number);
  if (index < 0) index = TopicIndex(0);  // an unknown context shows the contents
  if (index < 0) index = 0;
  if (help.window == nullptr) {
    if (!RegisterHelpClasses()) return FALSE;
    help.window = CreateWindow(kHelpClass, kHelpCaption, WS_OVERLAPPEDWINDOW, 120, 60, 500, 380,
                               nullptr, nullptr, nullptr, nullptr);
    if (help.window == nullptr) return FALSE;
    ShowWindow(help.window, SW_SHOW);
  }
  ShowTopic(index, false);
  // A help window left behind the program's windows, or minimized, comes back in front with the
  // focus: activating it alone leaves it where it is in the stacking order on some systems.
  if (IsIconic(help.window)) ShowWindow(help.window, SW_RESTORE);
  BringWindowToTop(help.window);
  SetForegroundWindow(help.window);
  SetActiveWindow(help.window);
  SetFocus(View());
  return TRUE;
}
