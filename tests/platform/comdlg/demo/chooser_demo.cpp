// Runs GetOpenFileName or GetSaveFileName over a main window for the chooser scripts and writes
// what came back, one line per run, to the file named first:
//   chooser_demo OUT open|save FLAGS INITIALDIR FILTER [RUNS [BUFFERSIZE]]
// FILTER separates its texts with "|", which become NULs; the same converted buffer serves
// every run. INITIALDIR "-" gives none.
#include "platform/win32.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Filled by main before the window exists and read when WM_APP arrives; being global, it reaches
// RunChoosers without passing through the window procedure's fixed parameters.
struct Settings {
  std::string out;
  bool save = false;
  DWORD flags = 0;
  std::string initialDir;
  std::vector<char> filter;
  int runs = 1;
  DWORD bufferSize = 128;
} settings;

// Shows the dialog once per run, with a fresh structure and a fresh file buffer each time. The
// current directory carries over, so a later run starts where the earlier one left it.
void RunChoosers(HWND owner) {
  FILE* out = std::fopen(settings.out.c_str(), "w");
  for (int run = 0; run < settings.runs; ++run) {
    // The zeroed byte beyond nMaxFile ends the text for fprintf even if the dialog fills the whole
    // buffer.
    std::vector<char> file(settings.bufferSize + 1, '\0');
    char title[128] = "";
    OPENFILENAME ofn = {};
    ofn.lStructSize = 76;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = settings.filter.data();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = settings.bufferSize;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof(title);
    ofn.lpstrInitialDir = settings.initialDir == "-" ? nullptr : settings.initialDir.c_str();
    ofn.Flags = settings.flags;
    BOOL result = settings.save ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    char cwd[1024] = "";
    GetCurrentDirectory(sizeof(cwd), cwd);
    if (out) {
      // The keys, their order and the single blanks between them are what Fields in the script
      // test splits on; change both together.
      std::fprintf(out, "result=%d file=%s title=%s offset=%u ext=%u index=%u error=%u cwd=%s\n",
                   result, file.data(), result ? title : "", ofn.nFileOffset, ofn.nFileExtension,
                   ofn.nFilterIndex, CommDlgExtendedError(), cwd);
      // A finished run is on file even if a later one never returns.
      std::fflush(out);
    }
  }
  if (out) std::fclose(out);
  // The new title comes after the file is closed, so a script that waits for "Chooser Done" finds
  // the output complete.
  SetWindowText(owner, "Chooser Done");
}

LRESULT CALLBACK DemoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_APP:
      // The dialogs run inside this message, so the loop in main gets control back only after the
      // last run.
      RunChoosers(window);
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
  if (argc < 6) {
    std::fprintf(stderr, "usage: chooser_demo OUT open|save FLAGS INITIALDIR FILTER [RUNS]\n");
    return 3;
  }
  settings.out = argv[1];
  settings.save = std::strcmp(argv[2], "save") == 0;
  // Base 0 accepts decimal as well as 0x notation.
  settings.flags = DWORD(std::strtoul(argv[3], nullptr, 0));
  settings.initialDir = argv[4];
  // "Text|*.txt|" becomes "Text", NUL, "*.txt", NUL. The two NULs added after the loop end the
  // list even when the argument lacks the last "|" or is empty.
  for (const char* p = argv[5]; *p; ++p) settings.filter.push_back(*p == '|' ? '\0' : *p);
  settings.filter.push_back('\0');
  settings.filter.push_back('\0');
  if (argc > 6) settings.runs = std::atoi(argv[6]);
  if (argc > 7) settings.bufferSize = DWORD(std::strtoul(argv[7], nullptr, 0));
  WNDCLASS wc = {};
  wc.lpfnWndProc = DemoWndProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = "CHOOSER_DEMO";
  RegisterClass(&wc);
  HWND window = CreateWindow("CHOOSER_DEMO", "Chooser Demo", WS_OVERLAPPEDWINDOW, 10, 10, 600, 420,
                             nullptr, nullptr, nullptr, nullptr);
  if (window == nullptr) return 3;
  ShowWindow(window, SW_SHOW);
  // Posted and not called directly, so that the dialogs open from the running message loop, with
  // their owner already shown.
  PostMessage(window, WM_APP, 0, 0);
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
