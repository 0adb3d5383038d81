#include "shell/shell.h"
#include "platform/path_separator.h"

#include "decode/formats.h"
#include "decode/host.h"
#include "dialogs/choosers.h"
#include "dialogs/help.h"
#include "dialogs/small.h"
#include "dialogs/tooldialog.h"
#include "shell/commands/export_dialog.h"
#include "shell/commands/listfile_commands.h"
#include "shell/commands/navigation.h"
#include "shell/commands/newlist.h"
#include "shell/commands/options_dialog.h"
#include "shell/load_options.h"
#include "list/picture_list.h"
#include "reduce/reduce.h"
#include "resources/resource.h"
#include "shell/preload.h"
#include "shell/statusbar.h"
#include "shell/view.h"
#include "shell/view_fit.h"

#include <cstdio>
#include <cstring>
#include <mutex>

constexpr int kFilterSize = 512;
constexpr int kStatusTextSize = MAX_PATH + 40;  // a path and the words around it

HCURSOR BeginBusyCursor(void) {
  return SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void EndBusyCursor(HCURSOR previous) {
  SetCursor(previous);
}

void SetLastDirectoryFromPath(const char* path) {
  char directory[MAX_PATH];
  std::snprintf(directory, sizeof directory, "%s", path);
  char* cut = std::strrchr(directory, PATH_SEPARATOR);
  if (cut != nullptr) *cut = '\0';
  std::strcpy(lastDirectory, directory);
}

void OpenSinglePicture(HWND owner, const char* givenPath) {
  char path[MAX_PATH];
  if (givenPath != nullptr) {
    std::snprintf(path, sizeof path, "%s", givenPath);
  } else {
    char filter[kFilterSize] = "";
    BuildKnownFormatsFilter(filter);
    std::strcat(filter, "All files (*.*)|*.*|");
    BuildFormatFilter(filter);
    path[0] = '\0';
    // The chooser starts in lastDirectory and leaves the working directory where it was, so
    // that relative paths keep their meaning.
    if (!ChooseOpenFile(owner, lastDirectory, filter, path, OFN_HIDEREADONLY | OFN_NOCHANGEDIR))
      return;
    if (path[0] == '\0') return;
  }
  SetLastDirectoryFromPath(path);

  BusyCursor busy;
  char text[kStatusTextSize];
  std::snprintf(text, sizeof text, "Loading %s ...", path);
  SetStatusText(text);
  // The previous picture goes first, so that a failed load never shows it under this name.
  ReleaseDisplayObjects(&currentPicture);
  std::unique_lock<std::mutex> hold(PictureLoadLock());
  LoadContext context = PictureLoadContext();
  int result = LoadPictureFile(&currentPicture, path, &context);
  if (result == kLoadShortRead && context.incomplete) {
    // The rows read are shown, with the reader's words on why the rest is missing.
    ShowError(DescribeLoadResult(result, &context));
    result = kLoadOk;
  }
  if (result != 0) {
    // Any failure is said, as stepping through a list says it (a missing file included); the
    // refusal for a picture's size is read under the lock, before a background load runs.
    const char* format = result == kLoadUnsupported ? "Unknown file format: %s"
                         : context.tooLarge         ? "Picture too large: %s"
                                                    : "Error loading %s ...";
    hold.unlock();
    std::snprintf(text, sizeof text, format, path);
    SetStatusText(text);
    SetPaneText(1, "");
    InvalidateRect(viewWindow, nullptr, TRUE);
    return;
  }
  bool reduced = ReduceToDisplay(&currentPicture, DisplayColourBits());
  hold.unlock();
  if (!reduced) {
    // Without memory for the reduction the picture cannot be shown on this display: the view
    // goes black rather than keep the previous picture under this one's message.
    ReleaseDisplayObjects(&currentPicture);
    std::snprintf(text, sizeof text, "Not enough memory for %s", path);
    SetStatusText(text);
    InvalidateRect(viewWindow, nullptr, TRUE);
    return;
  }
  SetStatusText("Converting DIB to DDB ...");
  ShowPicture(&currentPicture, viewWindow);
}

void ReleaseResources(HWND window, Picture* picture) {
  ReleaseDisplayObjects(picture);
  StopPreload();
  ReleaseList();
  char help[MAX_PATH];
  HelpFilePath(help);
  WinHelp(window, help, HELP_QUIT, 0);
}

int DispatchCommand(int command, HWND owner, const char* path) {
  switch (command) {
    case IDM_NEWLIST:
      NewListCommand(owner);
      break;
    case IDM_LOADLIST:
      LoadListCommand(owner);
      break;
    case IDM_OPTIONS:
      OptionsDialog(instanceHandle, owner);
      break;
    case IDM_QUIT:
      PostQuitMessage(0);
      break;
    case IDM_FIRSTPICTURE:
    case IDM_NEXTPICTURE:
    case IDM_PREVIOUSPICTURE:
    case IDM_LASTPICTURE:
    case IDM_JUMPTO:
      NavigationCommand(command);
      break;
    case IDM_SINGLEPICTURE:
      OpenSinglePicture(owner, path);
      break;
    case IDM_ABOUT:
      AboutDialog(instanceHandle, owner);
      break;
    case IDM_TOOLDIALOG:
      ToggleToolDialog(instanceHandle, owner);
      break;
    case IDM_HELP: {
      char help[MAX_PATH];
      HelpFilePath(help);
      WinHelp(owner, help, HELP_CONTENTS, 0);
      break;
    }
    case IDM_SAVELIST:
      SaveListCommand(owner);
      break;
    case IDM_SAVELISTAS:
      SaveListAsCommand(owner);
      break;
    case IDM_EXPORTLIST:
      ExportDialog(instanceHandle, owner);
      break;
    case IDM_FITTOWINDOW:
      ToggleFitToWindow(viewWindow, &currentPicture);
      break;
    default:
      break;
  }
  return 0;
}
