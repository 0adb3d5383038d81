#include "shell/shell.h"
#include "platform/path_separator.h"

#include "dialogs/messagebox.h"
#include "dialogs/small.h"
#include "shell/commands/listfile_commands.h"
#include "list/picture_list.h"
#include "list/settings.h"
#include "resources/resource.h"
#include "shell/statusbar.h"
#include "shell/drop.h"
#include "shell/toolbar.h"
#include "shell/view.h"
#include "shell/view_fit.h"
#include "shell/view_zoomed.h"
#include "shell/view_input.h"

#include <cstring>

HINSTANCE instanceHandle = nullptr;
HACCEL acceleratorTable = nullptr;
HWND mainWindow = nullptr;
HWND viewWindow = nullptr;
HWND toolBarWindow = nullptr;
HWND statusWindow = nullptr;
HWND toolDialogWindow = nullptr;
char programDirectory[MAX_PATH] = "";
char lastDirectory[MAX_PATH] = "";
Picture currentPicture;

constexpr int kToolBarHeight = 24;
constexpr int kStatusBarHeight = 16;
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
  return RegisterOneClass(instance, "TAVIRO_QX", MainWndProc,
                          LoadIcon(instance, MAKEINTRESOURCE(IDI_TAVIRO)), nullptr,
                          MAKEINTRESOURCE(IDR_MAINMENU)) &&
         RegisterOneClass(instance, "TAVIRO_QX_VIEW", ViewWndProc, nullptr,
                          static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), nullptr) &&
         RegisterOneClass(instance, "TAVIRO_QX_TOOL", ToolWndProc, nullptr, nullptr, nullptr) &&
         RegisterOneClass(instance, "TAVIRO_QX_SB", StatusWndProc, nullptr, nullptr, nullptr);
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
  pictureList.capacity = kListSlots;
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
  MoveWindow(viewWindow, 0, kToolBarHeight, w, h - kToolBarHeight - kStatusBarHeight, TRUE);
  MoveWindow(statusWindow, 0, h - kStatusBarHeight, w, kStatusBarHeight, TRUE);
  MoveWindow(toolBarWindow, 0, 0, w, kToolBarHeight, TRUE);
  InvalidateRect(statusWindow, nullptr, TRUE);
  UpdateWindow(statusWindow);
}

static void EnableListCommands(HMENU menu) {
  static const UINT listCommands[] = {IDM_SAVELIST,     IDM_SAVELISTAS,  IDM_EXPORTLIST,
                                      IDM_FIRSTPICTURE, IDM_NEXTPICTURE, IDM_PREVIOUSPICTURE,
                                      IDM_LASTPICTURE,  IDM_JUMPTO,      IDM_TOOLDIALOG};
  int haveList = pictureList.entries != nullptr;
  for (UINT command : listCommands) EnableMenuCommand(menu, command, haveList);
  EnableMenuCommand(menu, IDM_OPTIONS, 1);
  CheckMenuItem(menu, IDM_FITTOWINDOW,
                MF_BYCOMMAND | (FitToWindowOn() && !ZoomActive() ? MF_CHECKED : MF_UNCHECKED));
}

// Asks about a dirty list, writes the settings and ends the program; 0 when the user cancelled.
static int CloseMainWindow(HWND window) {
  if (pictureList.dirty) {
    int answer = AskYesNoCancel("List is dirty. Save?");
    if (answer != 0 && answer != 1) return 0;
    if (answer == 1) {
      SaveOutcome saved = SaveListCommand(window);
      // The user asked for the list to be kept: a save that failed, or a chooser that was
      // cancelled, leaves it dirty, and the window stays open (a failure says so).
      if (pictureList.dirty) {
        if (saved == SaveOutcome::kFailed) ShowError("Save failed.");
        return 0;
      }
    }
  }
  WriteOptions();
  if (!IsZoomed(window) && !IsIconic(window)) {
    RECT r;
    GetWindowRect(window, &r);
    WindowPlacement placement = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    WriteWindowPlacement(&placement);
  }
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
      return 0;
    case WM_SYSCOLORCHANGE:
      return toolBarWindow != nullptr ? ToolWndProc(toolBarWindow, message, wParam, lParam) : 0;
    case WM_INITMENUPOPUP:
      EnableListCommands(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
      return viewWindow != nullptr ? ViewWndProc(viewWindow, message, wParam, lParam) : 0;
    case WM_ACTIVATE:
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

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR arguments, int showCommand) {
  if (!RegisterWindowClasses(instance)) return 0;
  if (!CreateMainWindow(instance, showCommand)) return 0;
  toolDialogWindow = nullptr;
  if (arguments != nullptr && arguments[0] != '\0') {
    // A picture path holds at most 255 characters; a longer one is not cut into another path.
    if (std::strlen(arguments) > kMaxArgumentPath) {
      SetStatusText("Path too long");
    } else {
      DispatchCommand(IDM_SINGLEPICTURE, mainWindow, arguments);
    }
  }
  MSG msg;
  std::memset(&msg, 0, sizeof msg);
  while (GetMessage(&msg, nullptr, 0, 0) > 0) {
    if (toolDialogWindow != nullptr && IsDialogMessage(toolDialogWindow, &msg)) continue;
    if (mainWindow != nullptr && TranslateAccelerator(mainWindow, acceleratorTable, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return static_cast<int>(msg.wParam);
}
