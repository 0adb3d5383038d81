#include "shell/shell.h"
#include "platform/kernel/regular_file.h"
#include "platform/path_separator.h"

#include "dialogs/messagebox.h"
#include "dialogs/small.h"
#include "shell/commands/listfile_commands.h"
#include "shell/commands/recent_lists.h"
#include "list/picture_list.h"
#include "list/settings.h"
#include "resources/resource.h"
#include "shell/statusbar.h"
#include "shell/command_line.h"
#include "shell/drop.h"
#include "shell/full_screen.h"
#include "shell/pages.h"
#include "shell/toolbar.h"
#include "shell/view.h"
#include "shell/view_fit.h"
#include "shell/view_zoomed.h"
#include "shell/view_input.h"
#include "shell/slide_show.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

HINSTANCE instanceHandle = nullptr;
HACCEL acceleratorTable = nullptr;
HWND mainWindow = nullptr;
HWND viewWindow = nullptr;
HWND toolBarWindow = nullptr;
HWND statusWindow = nullptr;
HWND toolDialogWindow = nullptr;
char programDirectory[MAX_PATH] = "";
// Starts as the program's directory; the commands give it to their file choosers, and loading a
// list or creating one from a pattern replaces it.
char lastDirectory[MAX_PATH] = "";
Picture currentPicture;

constexpr int kToolBarHeight = 24;
constexpr int kStatusBarHeight = 16;
// An argument of 255 characters is still accepted, one of 256 is refused.
constexpr int kMaxArgumentPath = 255;

static BOOL RegisterOneClass(HINSTANCE instance, const char* name, WNDPROC procedure, HICON icon,
                             HBRUSH background, LPCSTR menu) {
  WNDCLASS wc;
  std::memset(&wc, 0, sizeof wc);
  wc.style = 0;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszMenuName = menu;
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

BOOL RegisterWindowClasses(HINSTANCE instance) {
  // The chain stops at the first class that fails, and the program then ends before a window is
  // made. The three classes without a brush get no background from Windows, so painting it is left
  // to their procedures.
  return RegisterOneClass(instance, "TAVIRO_QX", MainWndProc,
                          LoadIcon(instance, MAKEINTRESOURCE(IDI_TAVIRO)), nullptr,
                          MAKEINTRESOURCE(IDR_MAINMENU)) &&
         RegisterOneClass(instance, "TAVIRO_QX_VIEW", ViewWndProc, nullptr,
                          static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), nullptr) &&
         RegisterOneClass(instance, "TAVIRO_QX_TOOL", ToolWndProc, nullptr, nullptr, nullptr) &&
         RegisterOneClass(instance, "TAVIRO_QX_SB", StatusWndProc, nullptr, nullptr, nullptr);
}

// The window system clamps a placement from the settings file to sizes of its own (a width of
// 2147483647 to its largest window), so the window it made is checked, not the numbers: it must
// fit the work area and lie where its caption can be reached, else it is made to.
static void KeepOnWorkArea(HWND window) {
  RECT area;
  if (!SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0)) return;
  int areaWidth = area.right - area.left, areaHeight = area.bottom - area.top;
  if (areaWidth <= 0 || areaHeight <= 0) return;
  RECT r;
  GetWindowRect(window, &r);
  int width = std::min<int>(r.right - r.left, areaWidth);
  int height = std::min<int>(r.bottom - r.top, areaHeight);
  WindowPlacement within = {r.left - area.left, r.top - area.top, width, height};
  if (width == r.right - r.left && height == r.bottom - r.top &&
      PlacementUsable(&within, areaWidth, areaHeight))
    return;
  int x = std::clamp<int>(r.left, area.left, area.right - width);
  int y = std::clamp<int>(r.top, area.top, area.bottom - height);
  SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

static HWND CreateChild(const char* className, DWORD style, int x, int y, int width, int height,
                        HINSTANCE instance) {
  return CreateWindow(className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, mainWindow,
                      nullptr, instance, nullptr);
}

BOOL CreateMainWindow(HINSTANCE instance, int showCommand) {
  GetModuleFileName(nullptr, programDirectory, MAX_PATH);
  programDirectory[MAX_PATH - 1] = '\0';
  char* cut = std::strrchr(programDirectory, PATH_SEPARATOR);
  if (cut != nullptr) cut[1] = '\0';
  std::strcpy(lastDirectory, programDirectory);

  currentPicture.bitmap = nullptr;
  currentPicture.logicalPalette = nullptr;
  currentPicture.scrollX = 0;
  currentPicture.scrollY = 0;
  currentPicture.noPicture = 0;
  currentPicture.backgroundColour = RGB(1, 0, 0);

  listOptions.recurseSubdirs = 1;
  listOptions.orTags = 1;
  ReadOptions();

  instanceHandle = instance;
  acceleratorTable = LoadAccelerators(instance, MAKEINTRESOURCE(IDR_ACCELERATORS));

  WindowPlacement placement;
  ReadWindowPlacement(&placement);
  // A damaged or stale placement must not hide the window: the platform places it instead.
  if (!PlacementUsable(&placement, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)))
    placement = WindowPlacement{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
  mainWindow =
      CreateWindow("TAVIRO_QX", "Taviro V1.0", WS_OVERLAPPEDWINDOW, placement.left, placement.top,
                   placement.width, placement.height, nullptr, nullptr, instance, nullptr);
  if (mainWindow == nullptr) return 0;
  KeepOnWorkArea(mainWindow);
  DragAcceptFiles(mainWindow, TRUE);  // pictures and lists dropped from a file manager

  RECT client;
  GetClientRect(mainWindow, &client);
  int w = client.right - client.left;
  int h = client.bottom - client.top;
  viewWindow = CreateChild("TAVIRO_QX_VIEW", WS_VSCROLL | WS_HSCROLL, 0, kToolBarHeight, w,
                           h - kToolBarHeight - kStatusBarHeight, instance);
  if (viewWindow == nullptr) return 0;
  statusWindow =
      CreateChild("TAVIRO_QX_SB", 0, 0, h - kStatusBarHeight, w, kStatusBarHeight, instance);
  if (statusWindow == nullptr) return 0;
  toolBarWindow = CreateChild("TAVIRO_QX_TOOL", WS_BORDER, 0, 0, w, kToolBarHeight, instance);
  if (toolBarWindow == nullptr) return 0;

  // The view starts without scroll bars.
  SetScrollRange(viewWindow, SB_HORZ, 0, 0, FALSE);
  SetScrollRange(viewWindow, SB_VERT, 0, 0, FALSE);
  SetScrollPos(viewWindow, SB_HORZ, 0, FALSE);
  SetScrollPos(viewWindow, SB_VERT, 0, FALSE);
  EnableNavigation(0, kToolButtonCount - 1, FALSE);
  ShowRecentLists(mainWindow);

  ShowWindow(mainWindow, showCommand);
  UpdateWindow(mainWindow);
  return 1;
}

static void LayOutChildren(HWND window) {
  if (viewWindow == nullptr || statusWindow == nullptr || toolBarWindow == nullptr) return;
  RECT client;
  GetClientRect(window, &client);
  int w = client.right - client.left;
  int h = client.bottom - client.top;
  if (FullScreenOn()) {  // the bars are hidden: the view alone
    MoveWindow(viewWindow, 0, 0, w, h, TRUE);
    return;
  }
  MoveWindow(viewWindow, 0, kToolBarHeight, w, h - kToolBarHeight - kStatusBarHeight, TRUE);
  MoveWindow(statusWindow, 0, h - kStatusBarHeight, w, kStatusBarHeight, TRUE);
  MoveWindow(toolBarWindow, 0, 0, w, kToolBarHeight, TRUE);
  InvalidateRect(statusWindow, nullptr, TRUE);
  UpdateWindow(statusWindow);
}

static void EnableListCommands(HMENU menu) {
  static const UINT listCommands[] = {
      IDM_SAVELIST,        IDM_SAVELISTAS,  IDM_EXPORTLIST,    IDM_FIRSTPICTURE, IDM_NEXTPICTURE,
      IDM_PREVIOUSPICTURE, IDM_LASTPICTURE, IDM_JUMPTO,        IDM_TOOLDIALOG,   IDM_COPYFILES,
      IDM_MOVEFILES,       IDM_DELETEFILES, IDM_REMOVEMISSING, IDM_SORTLIST};
  int haveList = pictureList.entries != nullptr;
  for (UINT command : listCommands) EnableMenuCommand(menu, command, haveList);
  EnableMenuCommand(menu, IDM_OPTIONS, 1);
  EnableMenuCommand(menu, IDM_NEXTPAGE, ShownPageCount() > 1);
  EnableMenuCommand(menu, IDM_PREVIOUSPAGE, ShownPageCount() > 1);
  CheckMenuItem(menu, IDM_FITTOWINDOW,
                MF_BYCOMMAND | (FitToWindowOn() && !ZoomActive() ? MF_CHECKED : MF_UNCHECKED));
  EnableMenuCommand(menu, IDM_SLIDESHOW, haveList);
  CheckMenuItem(menu, IDM_SLIDESHOW, MF_BYCOMMAND | (SlideShowOn() ? MF_CHECKED : MF_UNCHECKED));
}

// Asks the close question, writes the settings and ends the program; 0 when the list is kept.
// Settings that could not be written are said, so that the user knows the options are lost;
// the program still ends, as nothing of the list is at stake.
static int CloseMainWindow(HWND window) {
  if (!MayDiscardList(window)) return 0;
  // The placement kept is the window's own, not the screen's.
  LeaveFullScreen(window);
  int written = WriteOptions();
  written = KeepEntryOnShow() && written;
  if (!IsZoomed(window) && !IsIconic(window)) {
    RECT r;
    GetWindowRect(window, &r);
    WindowPlacement placement = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    written = WriteWindowPlacement(&placement) && written;
  }
  if (!written) ShowError("The settings could not be saved in TAVIRO.INI.");
  ReleaseResources(window, &currentPicture);
  DestroyWindow(window);
  // The tool dialog went with its owner.
  toolDialogWindow = nullptr;
  mainWindow = viewWindow = toolBarWindow = statusWindow = nullptr;
  PostQuitMessage(0);
  return 1;
}

LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      DispatchCommand(LOWORD(wParam), window, nullptr);
      break;
    case WM_SIZE:
      LayOutChildren(window);
      break;
    case WM_CLOSE:
      CloseMainWindow(window);
      // Returning 0 keeps the message from DefWindowProc, which would destroy the window even
      // after the user cancelled.
      return 0;
    case WM_SYSCOLORCHANGE:
      // Windows sends this and the palette messages to top-level windows only, so the children
      // learn of them from here.
      return toolBarWindow != nullptr ? ToolWndProc(toolBarWindow, message, wParam, lParam) : 0;
    case WM_INITMENUPOPUP:
      EnableListCommands(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
      return viewWindow != nullptr ? ViewWndProc(viewWindow, message, wParam, lParam) : 0;
    case WM_ACTIVATE:
      // DefWindowProc would give the focus to the main window on activation; it is skipped when
      // KeepViewFocus reports that it dealt with the message.
      if (KeepViewFocus(viewWindow, wParam)) return 0;
      break;
    case WM_DROPFILES:
      OpenDroppedFiles(window, reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // The wheel scrolls the picture wherever the main window's focus is (its children pass
      // the wheel up to here).
      return viewWindow != nullptr ? SendMessage(viewWindow, message, wParam, lParam) : 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

static bool NamesFile(const char* path) {
  std::FILE* file = OpenRegularFile(path);
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// One path shows that picture; several become a new list, as a drop of them does.
// False when the command line names nothing.
static bool OpenCommandLine(const char* arguments) {
  std::vector<std::string> paths;
  bool tooLong = false;
  for (std::string& path : CommandLinePaths(arguments, NamesFile)) {
    // A picture path holds at most 255 characters; a longer one is not cut into another path.
    if (path.size() > kMaxArgumentPath)
      tooLong = true;
    else
      paths.push_back(std::move(path));
  }
  if (paths.empty()) {
    if (!tooLong) return false;
    SetStatusText("Path too long");
  } else if (paths.size() == 1) {
    DispatchCommand(IDM_SINGLEPICTURE, mainWindow, paths[0].c_str());
  } else {
    OpenFilesAsList(mainWindow, paths);
  }
  return true;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int showCommand) {
  if (!RegisterWindowClasses(instance)) return 0;
  if (!CreateMainWindow(instance, showCommand)) return 0;
  toolDialogWindow = nullptr;
  if (!OpenCommandLine(arguments)) OpenLastListAtStart(mainWindow);
  MSG msg;
  std::memset(&msg, 0, sizeof msg);
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    if (SlideShowKey(&msg)) continue;
    // The accelerators come first, so that they work while the tool dialog has the focus too.
    if (mainWindow != nullptr && TranslateAccelerator(mainWindow, acceleratorTable, &msg)) continue;
    if (toolDialogWindow != nullptr && IsDialogMessage(toolDialogWindow, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}
