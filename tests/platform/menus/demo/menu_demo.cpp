// A main window with the program's menu 100 and accelerators 100 for the menu scripts. Its
// WM_INITMENUPOPUP greys the list commands until "New List" (101) was chosen, as the shell does,
// and every WM_INITMENUPOPUP and WM_COMMAND is appended to the log file named by argv[1].
#include "platform/win32.h"
#include "resources/resources_table.h"

#include <cstdio>

namespace {

FILE* logFile = nullptr;
const char* helpFile = nullptr;  // argv[2]: Help (112) opens it, About (110) closes it
bool listExists = false;

void Log(const char* format, unsigned a, unsigned b) {
  if (logFile == nullptr) return;
  std::fprintf(logFile, format, a, b);
  std::fflush(logFile);
}

LRESULT CALLBACK DemoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITMENUPOPUP: {
      static const UINT kListCommands[] = {113, 114, 116, 135, 106, 107, 108, 103, 115, 111};
      for (UINT command : kListCommands)
        EnableMenuItem(GetMenu(window), command, listExists ? MF_ENABLED : MF_GRAYED);
      Log("initpopup %u %u\n", LOWORD(lParam), GetMenuItemCount((HMENU)wParam));
      return 0;
    }
    case WM_COMMAND:
      Log("command %u %u\n", LOWORD(wParam), HIWORD(wParam));
      if (LOWORD(wParam) == 101) listExists = true;
      if (LOWORD(wParam) == 112 && helpFile) WinHelp(window, helpFile, HELP_CONTENTS, 0);
      if (LOWORD(wParam) == 110 && helpFile) WinHelp(window, helpFile, HELP_QUIT, 0);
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
  if (argc > 1) logFile = std::fopen(argv[1], "w");
  if (argc > 2) helpFile = argv[2];
  RegisterTaviroResources();
  WNDCLASS wc = {};
  wc.lpfnWndProc = DemoWndProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
  wc.lpszMenuName = MAKEINTRESOURCE(100);
  wc.lpszClassName = "MENU_DEMO";
  RegisterClass(&wc);
  HWND window = CreateWindow("MENU_DEMO", "Menu Demo", WS_OVERLAPPEDWINDOW, 40, 40, 480, 300,
                             nullptr, nullptr, nullptr, nullptr);
  if (window == nullptr) return 3;
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  HACCEL accelerators = LoadAccelerators(nullptr, MAKEINTRESOURCE(100));
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    if (TranslateAccelerator(window, accelerators, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  DestroyAcceleratorTable(accelerators);
  if (logFile) std::fclose(logFile);
  return 0;
}
