/*
 * Keeps the user informed during a file operation that runs on the window thread itself. The
 * operation calls in with its count and a file name; once enough time has passed, that call opens
 * a modeless dialog, disables the owner and from then on handles waiting messages. Cancel, closing
 * the dialog or a quit only sets a flag in the shared FileOpProgress, which the same call returns
 * as false. The caller must finish with EndFileOpProgress, or the owner stays disabled.
 */
#include "shell/commands/file_ops_progress.h"

#include <cstdio>

#include "resources/resource.h"
#include "shell/shell.h"

namespace {

constexpr DWORD kQuietMilliseconds = 500;  // shorter work shows no dialog

const char* Doing(FileOpKind kind) {
  return kind == FileOpKind::kCopy ? "Copying" : kind == FileOpKind::kMove ? "Moving" : "Deleting";
}

// Lets the windows paint and the dialog take its Cancel; a quit asked for meanwhile stops the
// work and is asked for again afterwards.
void PumpMessages(FileOpProgress* progress) {
  MSG message;
  while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      progress->cancelled = true;
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    // True means the message was the dialog's and is already handled, so dispatching it again
    // would deliver it twice.
    if (progress->dialog != nullptr && IsDialogMessage(progress->dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessage(&message);
  }
}

}  // namespace

INT_PTR CALLBACK ProgressDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* progress = reinterpret_cast<FileOpProgress*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL && progress != nullptr) {
        progress->cancelled = true;
        SetDlgItemText(dialog, IDC_PROGRESS_TEXT, "Stopping after the file in hand...");
        EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
        return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      // Only the flag is set: the window stays until EndFileOpProgress destroys it, as
      // progress->dialog is still in use.
      if (progress != nullptr) progress->cancelled = true;
      return TRUE;
  }
  return FALSE;
}

bool ShowFileOpProgress(void* context, int done, int total, const char* name) {
  auto* progress = static_cast<FileOpProgress*>(context);
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 it is
  // 512. A dialog that could not be created is tried again at the next call.
  if (progress->dialog == nullptr && GetTickCount() - progress->start >= kQuietMilliseconds) {
    progress->dialog =
        CreateDialogParam(instanceHandle, MAKEINTRESOURCE(IDD_PROGRESS), progress->owner,
                          ProgressDlgProc, reinterpret_cast<LPARAM>(progress));
    if (progress->dialog != nullptr) {
      SetWindowText(progress->dialog, progress->kind == FileOpKind::kCopy   ? "Taviro Copying"
                                      : progress->kind == FileOpKind::kMove ? "Taviro Moving"
                                                                            : "Taviro Deleting");
      EnableWindow(progress->owner, FALSE);  // no other command while this one runs
    }
  }
  // After a cancel the "Stopping" text must stay, so no further name is written over it.
  if (progress->dialog != nullptr && !progress->cancelled) {
    char text[MAX_PATH + 40];
    // done counts the files finished, so the one in hand is done + 1: the first call with 0 shows
    // "1 of 340".
    std::snprintf(text, sizeof text, "%s %d of %d: %s", Doing(progress->kind), done + 1, total,
                  name);
    SetDlgItemText(progress->dialog, IDC_PROGRESS_TEXT, text);
  }
  // Short work keeps to itself, as any command does.
  if (progress->dialog != nullptr) PumpMessages(progress);
  return !progress->cancelled;
}

void EndFileOpProgress(FileOpProgress* progress) {
  if (progress->dialog == nullptr) return;
  // Enabled before the dialog is destroyed; with the owner still disabled, Windows would activate
  // some other window, perhaps another program's.
  EnableWindow(progress->owner, TRUE);
  DestroyWindow(progress->dialog);
  progress->dialog = nullptr;
  SetActiveWindow(progress->owner);
}
