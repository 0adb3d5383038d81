// The SDL driver: one host window per visible top-level window. With classic frames (the
// default) the host window is borderless and shows the whole surface, frame and caption drawn
// by the layer, which moves and sizes it (or lets the host do so through its hit test); with
// host frames (TAVIRO_FRAMES=host) the window manager draws caption and frame around the menu
// bar and client area. Owned windows are transient for their owner's host window.
#include "platform/drivers/driver.h"
#include "platform/gdi/device.h"
#include "platform/resources/icon_data.h"
#include "platform/drivers/sdl/x11.h"
#include "platform/shell32/drop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace taviro::drivers {

namespace {

using user::Window;

struct Host {
  SDL_Window* window = nullptr;
  RECT applied{};  // the inner rectangle last given to or taken from the host
  std::string title;
  bool minimised = false;
  bool maximised = false;
  bool hidden = false;
  bool active = false;      // the layer's active window, last time it changed
  bool focused = false;     // has the host's keyboard focus, as its events said
  bool placing = false;     // shown with the host's frame; its first move may be the host's own
  bool captioned = false;   // made for a window with a caption (not a menu or a dropped list)
  bool fullScreen = false;  // in the host's full-screen state
  bool checkPlace = false;  // placed by the layer: where the host put it is to be asked
};

// The part of a top-level window that the host window shows, in window coordinates.
RECT Inner(const Window* window, bool classicFrames) {
  int width = window->rect.right - window->rect.left;
  int height = window->rect.bottom - window->rect.top;
  // Windows without a caption (menus, dropped lists) get a borderless host showing all of them,
  // and so does every window with classic frames.
  if (classicFrames && (window->style & WS_MAXIMIZE) && !(window->style & WS_MINIMIZE)) {
    // A maximised classic window's frame lies beyond the work area: the host shows the rest,
    // so that it covers the work area and no task bar.
    int frame = user::FrameWidth(window->style, window->exStyle, false);
    if (width > 2 * frame && height > 2 * frame)
      return RECT{frame, frame, width - frame, height - frame};
  }
  if (classicFrames || !user::HasCaption(window))
    return RECT{0, 0, width > 0 ? width : 1, height > 0 ? height : 1};
  int frame = user::FrameWidth(window->style, window->exStyle, false);
  int top = frame + (user::HasCaption(window) ? 18 : 0);
  RECT r{frame, top, width - frame, height - frame};
  if (r.right <= r.left) r.right = r.left + 1;
  if (r.bottom <= r.top) r.bottom = r.top + 1;
  return r;
}

int VirtualKey(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0:
      return VK_NUMPAD0;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    case SDLK_CAPSLOCK:
      return VK_CAPITAL;
    case SDLK_UP:
      return VK_UP;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_END:
      return VK_END;
    case SDLK_PAGEUP:
      return VK_PRIOR;
    case SDLK_PAGEDOWN:
      return VK_NEXT;
    case SDLK_INSERT:
      return VK_INSERT;
    case SDLK_DELETE:
      return VK_DELETE;
    case SDLK_SEMICOLON:
      return VK_OEM_1;
    case SDLK_EQUALS:
      return VK_OEM_PLUS;
    case SDLK_COMMA:
      return VK_OEM_COMMA;
    case SDLK_MINUS:
      return VK_OEM_MINUS;
    case SDLK_PERIOD:
      return VK_OEM_PERIOD;
    case SDLK_SLASH:
      return VK_OEM_2;
    case SDLK_BACKQUOTE:
      return VK_OEM_3;
    case SDLK_LEFTBRACKET:
      return VK_OEM_4;
    case SDLK_BACKSLASH:
      return VK_OEM_5;
    case SDLK_RIGHTBRACKET:
      return VK_OEM_6;
    case SDLK_QUOTE:
      return VK_OEM_7;
    case SDLK_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDLK_KP_PLUS:
      return VK_ADD;
    case SDLK_KP_MINUS:
      return VK_SUBTRACT;
    case SDLK_KP_PERIOD:
      return VK_DECIMAL;
    case SDLK_KP_DIVIDE:
      return VK_DIVIDE;
    default:
      return 0;
  }
}

// Classic frames: where a press in the layer's frame lets the host move or size the window.
// The caption's second click of a double click stays with the layer (it maximises).
struct HitTestState {
  Uint32 lastCaptionPress = 0;
  SDL_Point lastCaptionPoint{};
  bool doubleClickPending = false;
};

SDL_HitTestResult HostHitTest(SDL_Window* host, const SDL_Point* area, void* data);

struct Sdl : Driver {
  std::map<HWND, Host> hosts;
  std::map<std::string, SDL_Cursor*> cursors;
  bool applying = false;   // changes that come from the host are not sent back to it
  bool focusLost = false;  // a host lost the keyboard focus in the events being handled
  bool classic = true;     // the layer draws frames and captions (TAVIRO_FRAMES)
  // Classic frames are moved and sized by the host through its hit test where a client cannot
  // place its own windows (Wayland). Elsewhere the layer tracks the mouse itself and places
  // the host window: a window manager that starts its move on a press may miss a quick
  // release and go on moving the window until the next click.
  bool hostMoves = false;
  // The host says where its windows are (X11; a Wayland client is told no position).
  bool knowsPlaces = false;
  bool mouseHeld = false;  // the layer tracks the mouse (a capture, a move or a size)
  HitTestState hitTest;

  std::vector<std::string> dropped;  // files of a drop under way
  bool dropping = false;
  Uint32 dropWindow = 0;

  ~Sdl() override {
    for (auto& [name, cursor] : cursors) SDL_FreeCursor(cursor);
    for (auto& [handle, host] : hosts) SDL_DestroyWindow(host.window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  const char* Name() const override { return "sdl"; }
  bool HostFrames() const override { return !classic; }
  bool HasInput() const override { return true; }

  HWND HandleOf(Uint32 windowId) {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    for (auto& [handle, host] : hosts)
      if (host.window == w) return handle;
    return nullptr;
  }

  // Where a mouse event happened on the screen. While the layer moves a window under the
  // mouse, an event's position in its host window may be older than the window's place: the
  // pointer's own screen position is taken then.
  POINT EventPoint(HWND handle, int x, int y) {
    if (mouseHeld && classic && !hostMoves) {
      int gx = 0, gy = 0;
      SDL_GetGlobalMouseState(&gx, &gy);
      return POINT{gx, gy};
    }
    return ScreenPoint(handle, x, y);
  }

  POINT ScreenPoint(HWND handle, int x, int y) {
    Window* window = user::FromHandle(handle);
    if (!window) return POINT{x, y};
    RECT r = user::ScreenRect(window);
    RECT inner = Inner(window, classic);
    return POINT{r.left + inner.left + x, r.top + inner.top + y};
  }

  void WindowChanged(Window* window) override {
    if (applying) return;
    HWND handle = window->handle;
    bool wanted = (window->style & WS_VISIBLE) && !window->destroying;
    auto it = hosts.find(handle);
    RECT screen = user::ScreenRect(window);
    RECT inner = Inner(window, classic);
    RECT target{screen.left + inner.left, screen.top + inner.top, screen.left + inner.right,
                screen.top + inner.bottom};
    if (it == hosts.end()) {
      if (!wanted) return;
      SDL_Window* host = CreateHost(window, target);
      if (!host) return;
      it = hosts.emplace(handle, Host{host, target, window->text}).first;
      it->second.hidden = true;
      it->second.captioned = user::HasCaption(window);
    }
    Host& host = it->second;
    if (!wanted) {
      if (!host.hidden) SDL_HideWindow(host.window);
      host.hidden = true;
      return;
    }
    if (host.title != window->text) {
      host.title = window->text;
      SDL_SetWindowTitle(host.window, host.title.c_str());
    }
    bool minimised = (window->style & WS_MINIMIZE) != 0;
    bool maximised = !minimised && (window->style & WS_MAXIMIZE);
    if (host.hidden) {
      SetOwner(window, host);
      SDL_ShowWindow(host.window);
      host.hidden = false;
      host.placing = !classic && user::HasCaption(window);
    }
    if (minimised != host.minimised || maximised != host.maximised) {
      host.minimised = minimised;
      host.maximised = maximised;
      // A classic frame maximises as the layer places it (its frame beyond the screen's
      // edges), not as the host would.
      if (minimised)
        SDL_MinimizeWindow(host.window);
      else if (maximised && !classic)
        SDL_MaximizeWindow(host.window);
      else
        SDL_RestoreWindow(host.window);
    }
    // A window that had a caption and now covers the screen without one is a full-screen
    // window: the host's full-screen state puts it above the desktop's panels too, as Windows
    // lets such a window cover its task bar.
    SIZE screenSize = gdi::ScreenSize();
    bool fullScreen = host.captioned && !minimised && !user::HasCaption(window) &&
                      screen.left == 0 && screen.top == 0 && screen.right == screenSize.cx &&
                      screen.bottom == screenSize.cy;
    // The host leaves its full-screen state before it is given the window's place, and takes
    // it after that: without a window manager the state alone places nothing. With host frames
    // the window manager places the window in full screen and back.
    if (!fullScreen && host.fullScreen) {
      host.fullScreen = false;
      SDL_SetWindowFullscreen(host.window, 0);
      host.checkPlace = true;
      // A window manager that frames the window puts it back where it was before itself: a
      // move asked of the window would shift it by the frame's title.
      if (!classic) host.applied = target;
      if (maximised && !classic) SDL_MaximizeWindow(host.window);
    }
    bool placedByHost = !classic && (fullScreen || host.fullScreen);
    if (!minimised && (!maximised || classic) && !placedByHost &&
        (target.left != host.applied.left || target.top != host.applied.top ||
         target.right != host.applied.right || target.bottom != host.applied.bottom)) {
      // Smaller first, then elsewhere: a window manager may refuse to move a window that
      // covers its work area, as it takes it for maximised.
      int width = target.right - target.left, height = target.bottom - target.top;
      bool shrinking = width <= host.applied.right - host.applied.left &&
                       height <= host.applied.bottom - host.applied.top;
      host.applied = target;
      if (shrinking) SDL_SetWindowSize(host.window, width, height);
      SDL_SetWindowPosition(host.window, target.left, target.top);
      if (!shrinking) SDL_SetWindowSize(host.window, width, height);
      host.checkPlace = true;
    }
    if (fullScreen && !host.fullScreen) {
      host.fullScreen = true;
      SDL_SetWindowFullscreen(host.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
      host.applied = target;
      host.checkPlace = true;
    }
    FollowActivation(window, host);
    Present(window);
  }

  // A host window for a top-level window. Captionless windows (menus, dropped lists) float
  // borderless above the others; owned windows get no task bar entry of their own, and those
  // without minimise and maximise boxes (dialogs, message boxes) are dialogs to the window
  // manager, which gives them neither button.
  SDL_Window* CreateHost(Window* window, const RECT& target) {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    bool caption = user::HasCaption(window);
    if (window->style & WS_THICKFRAME) flags |= SDL_WINDOW_RESIZABLE;
    if (!caption)
      flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR |
               SDL_WINDOW_POPUP_MENU;
    else if (classic)
      flags |= SDL_WINDOW_BORDERLESS;
    if (caption && OwnerOf(window)) flags |= SDL_WINDOW_SKIP_TASKBAR;
    bool dialog = caption && !(window->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE,
                dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL");
    SDL_Window* host =
        SDL_CreateWindow(window->text.c_str(), target.left, target.top, target.right - target.left,
                         target.bottom - target.top, flags);
    SDL_SetHint(SDL_HINT_X11_WINDOW_TYPE, nullptr);
    if (host && caption && classic && hostMoves) SDL_SetWindowHitTest(host, HostHitTest, this);
    if (host && caption && window->cls && window->cls->icon) SetIcon(host, window->cls->icon);
    return host;
  }

  // The class's icon for the task bar and the window list (_NET_WM_ICON under X11), its
  // transparent pixels transparent.
  static void SetIcon(SDL_Window* host, HICON icon) {
    res::IconData* data = res::IconFromHandle(icon);
    if (!data) return;
    const gdi::Surface* colour = gdi::BitmapSurface(data->colour);
    const gdi::Surface* mask = gdi::BitmapSurface(data->mask);
    if (!colour || colour->width <= 0 || colour->height <= 0) return;
    int width = colour->width, height = colour->height;
    bool masked = mask && mask->width == width && mask->height == height;
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!image) return;
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(image->pixels) + y * image->pitch);
      for (int x = 0; x < width; ++x) {
        size_t at = static_cast<size_t>(y) * width + x;
        bool clear = masked && mask->pixels[at] != 0;
        row[x] = clear ? 0 : 0xFF000000u | gdi::DeviceToRgb(colour->pixels[at]);
      }
    }
    SDL_SetWindowIcon(host, image);
    SDL_FreeSurface(image);
  }

  static Window* OwnerOf(Window* window) {
    if (window->owner) return user::TopLevelOf(window->owner);
    return user::FromHandle(window->hostOwner);
  }

  // An owned window is transient for its owner's host, so that every window manager keeps it
  // in front of the owner (and a modal one in front of its disabled owner).
  void SetOwner(Window* window, Host& host) {
    Window* owner = OwnerOf(window);
    if (!owner || !user::HasCaption(window)) return;
    auto it = hosts.find(owner->handle);
    if (it == hosts.end() || &it->second == &host) return;
    SDL_SetWindowModalFor(host.window, it->second.window);
  }

  // Classic frames: the layer's hit test of a point of the host window, as the host's.
  SDL_HitTestResult HitTestAt(SDL_Window* w, const SDL_Point& point) {
    HWND handle = nullptr;
    for (auto& [h, host] : hosts)
      if (host.window == w) handle = h;
    Window* window = user::FromHandle(handle);
    if (!window || (window->style & WS_DISABLED) || IsZoomed(handle)) return SDL_HITTEST_NORMAL;
    RECT screen = user::ScreenRect(window);
    LRESULT hit = user::HitTest(window, POINT{screen.left + point.x, screen.top + point.y});
    if (hit == HTCAPTION) {
      // A second press soon after the first, near it, is the layer's double click.
      Uint32 now = SDL_GetTicks();
      bool second = hitTest.lastCaptionPress != 0 &&
                    now - hitTest.lastCaptionPress <= GetDoubleClickTime() &&
                    std::abs(point.x - hitTest.lastCaptionPoint.x) <= 2 &&
                    std::abs(point.y - hitTest.lastCaptionPoint.y) <= 2;
      if (second) {
        hitTest.lastCaptionPress = 0;
        hitTest.doubleClickPending = true;
        return SDL_HITTEST_NORMAL;
      }
      hitTest.lastCaptionPress = now;
      hitTest.lastCaptionPoint = point;
      return SDL_HITTEST_DRAGGABLE;
    }
    hitTest.lastCaptionPress = 0;
    if (!(window->style & WS_THICKFRAME)) return SDL_HITTEST_NORMAL;
    switch (hit) {
      case HTTOPLEFT:
        return SDL_HITTEST_RESIZE_TOPLEFT;
      case HTTOP:
        return SDL_HITTEST_RESIZE_TOP;
      case HTTOPRIGHT:
        return SDL_HITTEST_RESIZE_TOPRIGHT;
      case HTRIGHT:
        return SDL_HITTEST_RESIZE_RIGHT;
      case HTBOTTOMRIGHT:
        return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
      case HTBOTTOM:
        return SDL_HITTEST_RESIZE_BOTTOM;
      case HTBOTTOMLEFT:
        return SDL_HITTEST_RESIZE_BOTTOMLEFT;
      case HTLEFT:
        return SDL_HITTEST_RESIZE_LEFT;
      default:
        return SDL_HITTEST_NORMAL;
    }
  }

  // The layer activated a window (a dialog opened, the owner came back after one closed): the
  // host raises it and gives it the keyboard, so that what the user sees in front is where the
  // keys go.
  void FollowActivation(Window* window, Host& host) {
    bool active = window == user::ActiveWindow() && user::HasCaption(window);
    if (active == host.active) return;
    host.active = active;
    if (!active) return;
    for (auto& [handle, other] : hosts)
      if (&other != &host) other.active = false;
    if (SDL_GetKeyboardFocus() != host.window) Raise(host);
  }

  // The window manager is asked to raise and focus only a window it shows: focus given to an
  // unmapped window is an X error (BadMatch).
  static void Raise(Host& host) {
    if (host.hidden || host.minimised) return;
    Uint32 flags = SDL_GetWindowFlags(host.window);
    if (!(flags & SDL_WINDOW_SHOWN) || (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) return;
    SDL_RaiseWindow(host.window);
  }

  void WindowDestroyed(Window* window) override {
    auto it = hosts.find(window->handle);
    if (it == hosts.end()) return;
    SDL_DestroyWindow(it->second.window);
    hosts.erase(it);
  }

  void Present(Window* window) override {
    auto it = hosts.find(window->handle);
    if (it == hosts.end() || !window->surface || it->second.hidden) return;
    SDL_Surface* target = SDL_GetWindowSurface(it->second.window);
    if (!target) return;
    const gdi::Surface& surface = *window->surface;
    std::vector<uint32_t> rgb(static_cast<size_t>(surface.width) * surface.height);
    gdi::SurfaceToRgb(surface, rgb.data());
    RECT inner = Inner(window, classic);
    int width = std::min<int>(target->w, std::min<int>(inner.right, surface.width) - inner.left);
    int height = std::min<int>(target->h, std::min<int>(inner.bottom, surface.height) - inner.top);
    if (width <= 0 || height <= 0) return;
    const uint32_t* source = &rgb[static_cast<size_t>(inner.top) * surface.width + inner.left];
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, source,
                      static_cast<int>(surface.width * sizeof(uint32_t)), target->format->format,
                      target->pixels, target->pitch);
    SDL_UpdateWindowSurface(it->second.window);
  }

  void CursorChanged(const char* name) override {
    // SetCursor(NULL): no pointer at all over the program's windows.
    bool none = std::strcmp(name, "none") == 0;
    SDL_ShowCursor(none ? SDL_DISABLE : SDL_ENABLE);
    if (none) return;
    SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
    if (std::strcmp(name, "wait") == 0)
      id = SDL_SYSTEM_CURSOR_WAIT;
    else if (std::strcmp(name, "ibeam") == 0)
      id = SDL_SYSTEM_CURSOR_IBEAM;
    else if (std::strcmp(name, "cross") == 0)
      id = SDL_SYSTEM_CURSOR_CROSSHAIR;
    else if (std::strcmp(name, "no") == 0)
      id = SDL_SYSTEM_CURSOR_NO;
    else if (std::strcmp(name, "sizeall") == 0)
      id = SDL_SYSTEM_CURSOR_SIZEALL;
    else if (std::strcmp(name, "hand") == 0)
      id = SDL_SYSTEM_CURSOR_HAND;
    else if (std::strcmp(name, "appstarting") == 0)
      id = SDL_SYSTEM_CURSOR_WAITARROW;
    SDL_Cursor*& cursor = cursors[name];
    if (!cursor) cursor = SDL_CreateSystemCursor(id);
    if (cursor) SDL_SetCursor(cursor);
  }

  void MouseHeld(bool held) override {
    mouseHeld = held;
#if SDL_VERSION_ATLEAST(2, 0, 4)
    // Some video back ends cannot capture (offscreen, some Wayland set-ups): the failure only
    // means that events stop at the edge of the host window, as they did before.
    SDL_CaptureMouse(held ? SDL_TRUE : SDL_FALSE);
#else
    (void)held;
#endif
  }

  // A change the host made: the window follows without telling the host again.
  void FromHost(HWND handle, int x, int y, int width, int height, UINT flags) {
    Window* window = user::FromHandle(handle);
    if (!window) return;
    RECT inner = Inner(window, classic);
    int frameX = inner.left, frameY = inner.top;
    int outerW = window->rect.right - window->rect.left - (inner.right - inner.left);
    int outerH = window->rect.bottom - window->rect.top - (inner.bottom - inner.top);
    applying = true;
    SetWindowPos(handle, nullptr, x - frameX, y - frameY, width + outerW, height + outerH,
                 flags | SWP_NOZORDER | SWP_NOACTIVATE);
    applying = false;
    window = user::FromHandle(handle);
    if (!window) return;
    auto it = hosts.find(handle);
    if (it != hosts.end()) {
      RECT screen = user::ScreenRect(window);
      RECT now = Inner(window, classic);
      it->second.applied = RECT{screen.left + now.left, screen.top + now.top,
                                screen.left + now.right, screen.top + now.bottom};
    }
    Present(window);
  }

  // The window manager may place a window elsewhere than asked (it keeps a maximised window
  // off its task bar, or puts a restored one at its own place) and SDL then reports no move,
  // as its own position already is the one the window manager gave. The layer takes the host
  // window's place after every change, so that what it draws and where input lands agree with
  // what the screen shows.
  void TakeReportedPlaces() {
    std::vector<HWND> handles;
    for (auto& [handle, host] : hosts) handles.push_back(handle);
    for (HWND handle : handles) {
      auto it = hosts.find(handle);
      if (it == hosts.end()) continue;
      Host& host = it->second;
      bool ask = host.checkPlace;
      host.checkPlace = false;
      if (host.hidden || host.minimised || host.placing) continue;
      if (SDL_GetWindowFlags(host.window) & SDL_WINDOW_MINIMIZED) continue;
      int x = 0, y = 0, w = 0, h = 0;
      if (!classic || !ask || !X11Place(host.window, &x, &y, &w, &h)) {
        SDL_GetWindowPosition(host.window, &x, &y);
        SDL_GetWindowSize(host.window, &w, &h);
      }
      if (w <= 0 || h <= 0) continue;
      const RECT& a = host.applied;
      if (x == a.left && y == a.top && w == a.right - a.left && h == a.bottom - a.top) continue;
      FromHost(handle, x, y, w, h, 0);
    }
  }

  // Files dropped from the host's file manager come one event each between a begin and a
  // complete; the layer gets them together, at the pointer when it is over the window they
  // were dropped on, else at the middle of that window.
  void Dropped(const SDL_DropEvent& drop) {
    switch (drop.type) {
      case SDL_DROPBEGIN:
        dropped.clear();
        dropping = true;
        break;
      case SDL_DROPFILE:
        if (drop.file) dropped.emplace_back(drop.file);
        if (drop.windowID) dropWindow = drop.windowID;
        if (!dropping) DeliverDrop();
        break;
      case SDL_DROPCOMPLETE:
        if (drop.windowID) dropWindow = drop.windowID;
        dropping = false;
        DeliverDrop();
        break;
      default:  // dropped text is not taken
        break;
    }
    if (drop.file) SDL_free(drop.file);
  }

  void DeliverDrop() {
    std::vector<std::string> files;
    files.swap(dropped);
    HWND handle = HandleOf(dropWindow);
    auto it = hosts.find(handle);
    if (files.empty() || !handle || it == hosts.end()) return;
    int gx = 0, gy = 0, wx = 0, wy = 0, w = 0, h = 0;
    SDL_GetGlobalMouseState(&gx, &gy);
    SDL_GetWindowPosition(it->second.window, &wx, &wy);
    SDL_GetWindowSize(it->second.window, &w, &h);
    int x = gx - wx, y = gy - wy;
    if (x < 0 || y < 0 || x >= w || y >= h) {
      x = w / 2;
      y = h / 2;
    }
    shell32::DropFiles(ScreenPoint(handle, x, y), files);
  }

  // A window manager that places a new frame's outer corner where the window was asked to be
  // puts the window itself lower by its title: the first move after showing it is answered by
  // asking again, now that the host knows its frame, so that the window stays where the layer
  // put it (and where it was when the program closed last time).
  bool KeepPlace(Host& host, int x, int y) {
    if (!host.placing) return false;
    host.placing = false;
    if (x == host.applied.left && y == host.applied.top) return false;
    SDL_SetWindowPosition(host.window, host.applied.left, host.applied.top);
    return true;
  }

  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_WINDOWEVENT: {
        HWND handle = HandleOf(event.window.windowID);
        if (!handle) return;
        Host& host = hosts[handle];
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            PostMessage(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int x, y;
            SDL_GetWindowPosition(host.window, &x, &y);
            FromHost(handle, x, y, event.window.data1, event.window.data2, 0);
            break;
          }
          case SDL_WINDOWEVENT_MOVED: {
            if (KeepPlace(host, event.window.data1, event.window.data2)) break;
            int w, h;
            SDL_GetWindowSize(host.window, &w, &h);
            FromHost(handle, event.window.data1, event.window.data2, w, h, SWP_NOSIZE);
            break;
          }
          case SDL_WINDOWEVENT_MINIMIZED:
            host.minimised = true;
            if (!IsIconic(handle)) {
              applying = true;
              ShowWindow(handle, SW_MINIMIZE);
              applying = false;
            }
            break;
          case SDL_WINDOWEVENT_MAXIMIZED:
            host.maximised = true;
            host.minimised = false;
            if (Window* window = user::FromHandle(handle)) {
              if (!(window->style & (WS_MAXIMIZE | WS_MINIMIZE))) window->normalRect = window->rect;
              window->style = (window->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
            }
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (Window* window = user::FromHandle(handle)) {
              bool wasMinimised = (window->style & WS_MINIMIZE) != 0;
              window->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
              host.minimised = host.maximised = false;
              if (wasMinimised) {
                user::InvalidateTree(window, true);
                SendMessage(handle, WM_SIZE, SIZE_RESTORED,
                            MAKELPARAM(window->client.right - window->client.left,
                                       window->client.bottom - window->client.top));
              }
            }
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            host.focused = false;
            focusLost = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            host.focused = true;
            if (Window* window = user::FromHandle(handle)) {
              if (!(window->style & WS_DISABLED)) {
                user::Activate(window, WA_ACTIVE);
              } else if (Window* active = user::ActiveWindow(); active && active != window) {
                // A window disabled by a modal loop: the loop's window keeps the keyboard.
                auto modal = hosts.find(active->handle);
                if (modal != hosts.end()) Raise(modal->second);
              }
            }
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            if (Window* window = user::FromHandle(handle)) Present(window);
            break;
          default:
            break;
        }
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        int vk = VirtualKey(event.key.keysym.sym);
        if (vk) user::KeyEvent(vk, event.type == SDL_KEYDOWN, true);
        break;
      }
      case SDL_TEXTINPUT: {
        // Ctrl or the left Alt with a key is a command, not text (the host may still report
        // the key's character); Ctrl with Alt and the right Alt alone are AltGr.
        SDL_Keymod mod = SDL_GetModState();
        bool ctrl = (mod & KMOD_CTRL) != 0;
        bool alt = (mod & KMOD_ALT) != 0;
        if ((ctrl && !alt) || ((mod & KMOD_LALT) && !ctrl)) break;
        user::TextEvent(event.text.text);
        break;
      }
      case SDL_MOUSEMOTION: {
        HWND handle = HandleOf(event.motion.windowID);
        if (handle) user::MouseMove(EventPoint(handle, event.motion.x, event.motion.y));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        HWND handle = HandleOf(event.button.windowID);
        if (!handle) break;
        int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                     : event.button.button == SDL_BUTTON_RIGHT  ? 1
                     : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
        if (button < 0) break;
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // The host took the first press of a double click on a classic caption for a move.
        bool twice =
            event.button.clicks == 2 || (down && button == 0 && hitTest.doubleClickPending);
        if (down && button == 0) hitTest.doubleClickPending = false;
        user::MouseButton(button, down, down && twice,
                          EventPoint(handle, event.button.x, event.button.y));
        break;
      }
      case SDL_DROPBEGIN:
      case SDL_DROPFILE:
      case SDL_DROPTEXT:
      case SDL_DROPCOMPLETE:
        Dropped(event.drop);
        break;
      case SDL_MOUSEWHEEL:
        if (event.wheel.y) user::MouseWheel(event.wheel.y * WHEEL_DELTA, user::CursorPos());
        break;
      default:
        break;
    }
  }

  // Waits by polling in short steps: SDL's own wait wakes itself through a window of ours,
  // and SDL 2.26 may go on doing so after that window is destroyed (an X error that ends the
  // program when a dialog closes).
  static bool WaitForEvent(SDL_Event* event, int timeoutMs) {
    Uint32 start = SDL_GetTicks();
    for (;;) {
      if (SDL_PollEvent(event)) return true;
      Uint32 waited = SDL_GetTicks() - start;
      if (waited >= static_cast<Uint32>(timeoutMs)) return false;
      SDL_Delay(std::min<Uint32>(10, static_cast<Uint32>(timeoutMs) - waited));
    }
  }

  RECT WorkArea() override {
    SDL_Rect usable;
    if (!std::getenv("TAVIRO_SCREEN") && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        usable.w > 0 && usable.h > 0)
      return RECT{usable.x, usable.y, usable.x + usable.w, usable.y + usable.h};
    return Driver::WorkArea();
  }

  bool Pump(int timeoutMs) override {
    SDL_Event event;
    bool any = false;
    if (timeoutMs != 0) {
      if (WaitForEvent(&event, timeoutMs < 0 ? 1000 : timeoutMs)) {
        Handle(event);
        any = true;
      }
    }
    while (SDL_PollEvent(&event)) {
      Handle(event);
      any = true;
    }
    if (!mouseHeld && knowsPlaces) TakeReportedPlaces();
    // Focus moving between two hosts of ours comes as a loss and a gain; only a loss that no
    // host of ours made up for went to another program.
    if (focusLost) {
      focusLost = false;
      bool ours = false;
      for (auto& [handle, host] : hosts) ours = ours || host.focused;
      if (!ours) user::ApplicationDeactivated();
    }
    return any;
  }
};

SDL_HitTestResult HostHitTest(SDL_Window* host, const SDL_Point* area, void* data) {
  return static_cast<Sdl*>(data)->HitTestAt(host, *area);
}

}  // namespace

Driver* MakeSdlDriver() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // The host's own framebuffer: an accelerated one would make SDL create each host window anew
  // on its first surface, losing what was set on it (owner, window type).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A full-screen window stays when a dialog of its own or another program takes the keyboard.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  KeepGoingOnXErrors();
  const char* video = SDL_GetCurrentVideoDriver();
  // Printable characters come as text in the user's keyboard layout (SDL_TEXTINPUT).
  SDL_StartTextInput();
  if (!std::getenv("TAVIRO_SCREEN")) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
      gdi::SetScreenSize(bounds.w, bounds.h);
  }
  auto* driver = new Sdl;
  driver->hostMoves = video && std::strcmp(video, "wayland") == 0;
  driver->knowsPlaces = video && std::strcmp(video, "x11") == 0;
  const char* frames = std::getenv("TAVIRO_FRAMES");
  if (frames && std::strcmp(frames, "host") == 0)
    driver->classic = false;
  else if (frames && *frames && std::strcmp(frames, "classic") != 0)
    std::fprintf(stderr, "taviro: TAVIRO_FRAMES=%s is neither classic nor host; using classic\n",
                 frames);
  return driver;
}

}  // namespace taviro::drivers
