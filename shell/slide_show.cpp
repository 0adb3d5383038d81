#include "shell/slide_show.h"

#include "list/picture_list.h"
#include "list/settings.h"
#include "resources/resource.h"
#include "shell/commands/navigation.h"
#include "shell/shell.h"

#include <cstdio>

namespace {

// The main window's timer for the turns; its id is the command's, clear of other timers.
constexpr UINT_PTR kSlideShowTimer = IDM_SLIDESHOW;

struct SlideShow {
  HWND window = nullptr;  // the main window while a slide show runs
  bool paused = false;
  bool turning = false;     // a turn is under way (its load may pump messages)
  UINT interval = 0;        // the timer's, in milliseconds
  uint32_t generation = 0;  // of the list it runs through
  char caption[64] = "";    // the window's own, given back at the end
};

SlideShow& S() {
  static SlideShow show;
  return show;
}

UINT DelayMilliseconds() {
  int seconds = slideShowOptions.delaySeconds;
  if (seconds < kSlideDelayMin || seconds > kSlideDelayMax) seconds = kSlideDelayDefault;
  return static_cast<UINT>(seconds) * 1000;
}

void ShowState() {
  SlideShow& s = S();
  char caption[sizeof s.caption + 32];
  if (s.window == nullptr) return;
  std::snprintf(caption, sizeof caption, "%.63s - Slide Show%s", s.caption,
                s.paused ? " (paused)" : "");
  SetWindowText(s.window, caption);
}

void CALLBACK Turn(HWND window, UINT, UINT_PTR, DWORD);

// The next turn comes a whole delay from now.
void Arm() {
  SlideShow& s = S();
  s.interval = DelayMilliseconds();
  SetTimer(s.window, kSlideShowTimer, s.interval, Turn);
}

void CALLBACK Turn(HWND window, UINT, UINT_PTR, DWORD) {
  SlideShow& s = S();
  if (s.window != window || s.paused || s.turning) return;
  // A dialog or message box of the program is up: the turn waits for the next tick.
  if (!IsWindowEnabled(window)) return;
  // The list it ran through was released or replaced.
  if (listGeneration != s.generation || pictureList.entries == nullptr) {
    EndSlideShow();
    return;
  }
  s.turning = true;
  bool stepped = SlideShowTurn(slideShowOptions.repeat != 0);
  s.turning = false;
  if (!stepped) {
    // The end of the list: the show stops first, then Next says so as it always does.
    EndSlideShow();
    NavigationCommand(IDM_NEXTPICTURE);
    return;
  }
  // The Options may have changed the delay meanwhile.
  if (s.window != nullptr && !s.paused && s.interval != DelayMilliseconds()) Arm();
}

void Pause(bool pause) {
  SlideShow& s = S();
  if (s.window == nullptr || s.paused == pause) return;
  s.paused = pause;
  if (pause)
    KillTimer(s.window, kSlideShowTimer);
  else
    Arm();
  ShowState();
}

}  // namespace

bool SlideShowOn(void) {
  return S().window != nullptr;
}

bool SlideShowPaused(void) {
  return S().window != nullptr && S().paused;
}

void ToggleSlideShow(HWND mainWindow) {
  if (SlideShowOn()) {
    EndSlideShow();
    return;
  }
  if (pictureList.entries == nullptr || mainWindow == nullptr) return;
  SlideShow& s = S();
  s.window = mainWindow;
  s.paused = false;
  s.turning = false;
  s.generation = listGeneration;
  GetWindowText(mainWindow, s.caption, sizeof s.caption);
  Arm();
  ShowState();
}

void EndSlideShow(void) {
  SlideShow& s = S();
  if (s.window == nullptr) return;
  KillTimer(s.window, kSlideShowTimer);
  if (IsWindow(s.window)) SetWindowText(s.window, s.caption);
  s = SlideShow{};
}

bool SlideShowKey(const MSG* msg) {
  SlideShow& s = S();
  if (s.window == nullptr || msg->message != WM_KEYDOWN) return false;
  if (msg->wParam != VK_SPACE && msg->wParam != VK_ESCAPE) return false;
  HWND target = msg->hwnd;
  bool ours = target == s.window || IsChild(s.window, target) ||
              (toolDialogWindow != nullptr &&
               (target == toolDialogWindow || IsChild(toolDialogWindow, target)));
  if (!ours) return false;
  constexpr LPARAM kWasDown = LPARAM{1} << 30;  // a held key's repeats change nothing
  if ((msg->lParam & kWasDown) != 0) return true;
  if (msg->wParam == VK_ESCAPE)
    EndSlideShow();
  else
    Pause(!s.paused);
  return true;
}
