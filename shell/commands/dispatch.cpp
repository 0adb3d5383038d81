/*
 * Carries out the shell's commands: a command number comes in, and a single switch passes it to
 * the dialog, list, view or file operation that does the work. Opening one picture from outside
 * the list is done here as well, from choosing the path to showing the result. That path and the
 * view commands work on the shared currentPicture and viewWindow, while lastDirectory carries the
 * folder of one opened picture to the next chooser. The clean-up for the end of the program, which
 * stops the slide show and the preloading and lets go of the picture and the list, is here too.
 */
#include "shell/shell.h"
#include "platform/path_separator.h"

#include "decode/formats.h"
#include "dialogs/choosers.h"
#include "dialogs/help.h"
#include "dialogs/small.h"
#include "shell/commands/tooldialog.h"
#include "shell/commands/export_dialog.h"
#include "shell/commands/file_ops_dialog.h"
#include "shell/commands/listfile_commands.h"
#include "shell/commands/navigation.h"
#include "shell/commands/newlist.h"
#include "shell/commands/options_dialog.h"
#include "shell/commands/recent_lists.h"
#include "shell/commands/sort_dialog.h"
#include "list/picture_list.h"
#include "list/settings.h"
#include "resources/resource.h"
#include "shell/display_load.h"
#include "shell/full_screen.h"
#include "shell/pages.h"
#include "shell/preload.h"
#include "shell/slide_show.h"
#include "shell/statusbar.h"
#include "shell/view.h"
#include "shell/view_fit.h"
#include "shell/view_turn.h"
#include "shell/view_zoomed.h"

#include <cstdio>
#include <cstring>

constexpr int kFilterSize = 512;

// SetCursor hands back the cursor it replaces; the caller must keep it and pass it to
// EndBusyCursor, or the hourglass has no way back to the earlier shape.
HCURSOR BeginBusyCursor(void) {
  return SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

void EndBusyCursor(HCURSOR previous) {
  SetCursor(previous);
}

// The cut is made in a local copy, as the caller's path is still needed whole for the load.
// "C:\Pics\a.bmp" leaves "C:\Pics", without the closing separator.
void SetLastDirectoryFromPath(const char* path) {
  char directory[MAX_PATH];
  std::snprintf(directory, sizeof directory, "%s", path);
  char* cut = std::strrchr(directory, PATH_SEPARATOR);
  if (cut != nullptr) *cut = '\0';
  std::strcpy(lastDirectory, directory);
}

// A null givenPath asks the user for the file; any other is opened without a question.
void OpenSinglePicture(HWND owner, const char* givenPath) {
  char path[MAX_PATH];
  if (givenPath != nullptr) {
    std::snprintf(path, sizeof path, "%s", givenPath);
  } else {
    // The filter must start as an empty string and be complete before BuildFormatFilter, which
    // gets both parts in one text.
    char filter[kFilterSize] = "";
    BuildKnownFormatsFilter(filter);
    std::strcat(filter, "All files (*.*)|*.*|");
    BuildFormatFilter(filter);
    path[0] = '\0';
    // The chooser starts in lastDirectory and leaves the working directory where it was, so
    // that relative paths keep their meaning.
    if (!ChooseOpenFile(owner, lastDirectory, filter, path, OFN_HIDEREADONLY | OFN_NOCHANGEDIR))
      return;
    // An empty name counts as a cancel: lastDirectory and the picture on view are still untouched
    // here.
    if (path[0] == '\0') return;
  }
  SetLastDirectoryFromPath(path);

  // The previous picture goes first, so that a failed load never shows it under this name.
  ReleaseDisplayObjects(&currentPicture);
  DisplayLoad load;
  // The -1 stands where a list entry's index would go, since this picture has none.
  ReadEntryForDisplay(-1, path, &load);
  ShowDisplayLoad(&load, path, &currentPicture, viewWindow);
  // A picture from outside the list has no place in it.
  SetPaneText(2, "");
}

// The slide show ends first, so that it takes no further step once the picture and the list are
// gone.
void ReleaseResources(HWND window, Picture* picture) {
  EndSlideShow();
  ReleaseDisplayObjects(picture);
  StopPreload();
  ReleaseList();
  char help[MAX_PATH];
  HelpFilePath(help);
  // HELP_QUIT tells Windows Help that this program needs it no longer.
  WinHelp(window, help, HELP_QUIT, 0);
}

// Only IDM_SINGLEPICTURE uses path, and null there brings up the chooser. The result is 0 for
// every command, unknown ones included.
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
      // Quit writes nothing, but a list with unsaved changes is asked about as at close.
      if (MayDiscardList(owner)) PostQuitMessage(0);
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
    case IDM_COPYFILES:
      FileOpsCommand(owner, FileOpKind::kCopy);
      break;
    case IDM_MOVEFILES:
      FileOpsCommand(owner, FileOpKind::kMove);
      break;
    case IDM_DELETEFILES:
      FileOpsCommand(owner, FileOpKind::kDelete);
      break;
    case IDM_UNDO:
      UndoFileOpsCommand(owner);
      break;
    case IDM_REMOVEMISSING:
      RemoveMissingCommand(owner);
      break;
    case IDM_ADDFOLDER:
      AddFolderCommand(owner);
      break;
    case IDM_FITTOWINDOW:
      ToggleFitToWindow(viewWindow, &currentPicture);
      break;
    case IDM_FULLSCREEN:
      ToggleFullScreen(mainWindow);
      break;
    case IDM_SORTLIST:
      SortListDialog(instanceHandle, owner);
      break;
    case IDM_ZOOMIN:
    case IDM_ZOOMOUT:
    case IDM_ACTUALSIZE:
      ZoomViewAtCentre(viewWindow, &currentPicture,
                       command == IDM_ZOOMIN ? 1 : (command == IDM_ZOOMOUT ? -1 : 0));
      break;
    case IDM_NEXTPAGE:
    case IDM_PREVIOUSPAGE:
      StepPage(command == IDM_NEXTPAGE ? 1 : -1);
      break;
    case IDM_ROTATERIGHT:
    case IDM_ROTATELEFT:
    case IDM_FLIPHORIZONTAL:
    case IDM_FLIPVERTICAL:
      TurnView(viewWindow, &currentPicture, command);
      break;
    case IDM_SLIDESHOW:
      ToggleSlideShow(mainWindow);
      break;
    default:
      // The recent lists are a range of numbers, not single cases: 142 opens the list with index
      // 2. A number outside the range does nothing.
      if (command >= IDM_RECENTLIST0 && command < IDM_RECENTLIST0 + kRecentListCount)
        OpenRecentList(owner, command - IDM_RECENTLIST0);
      break;
  }
  return 0;
}
