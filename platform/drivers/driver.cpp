// Choosing the driver, and the virtual screen composed from the top-level windows.
#include "platform/drivers/driver.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace taviro::drivers {

namespace {

// Holds the one driver of the process and makes it on first demand. A name set through
// ChooseDriver comes first, then the environment, then whether a display seems present; the
// headless driver steps in when SDL cannot start. ComposeScreen needs no driver: it builds its
// picture from the window surfaces.
std::string& Requested() {
  static std::string name;
  return name;
}

std::unique_ptr<Driver>& Instance() {
  static std::unique_ptr<Driver> driver;
  return driver;
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

RECT Driver::WorkArea() {
  SIZE screen = gdi::ScreenSize();
  return RECT{0, 0, screen.cx, screen.cy};
}

// Takes effect only before the first CurrentDriver call, which keeps the driver it makes. Null or
// an empty name leaves the choice to the environment.
void ChooseDriver(const char* name) {
  Requested() = name ? name : "";
}

Driver& CurrentDriver() {
  auto& driver = Instance();
  if (driver) return *driver;
  std::string name = Requested();
  if (name.empty()) {
    const char* env = std::getenv("TAVIRO_DRIVER");
    name = env && *env ? env : (HasDisplay() ? "sdl" : "headless");
  }
  if (name != "sdl" && name != "headless") {
    std::fprintf(stderr, "taviro: TAVIRO_DRIVER=%s is neither sdl nor headless; using headless\n",
                 name.c_str());
    name = "headless";
  }
  if (name == "sdl") {
    driver.reset(MakeSdlDriver());
    if (!driver) std::fprintf(stderr, "taviro: the SDL driver cannot start; using headless\n");
  }
  // Serves both the headless choice and a failed SDL start, so the reference returned has a driver
  // behind it.
  if (!driver) driver.reset(MakeHeadlessDriver());
  return *driver;
}

std::vector<uint32_t> ComposeScreen(int* width, int* height) {
  SIZE screen = gdi::ScreenSize();
  *width = screen.cx;
  *height = screen.cy;
  std::vector<uint32_t> pixels(static_cast<size_t>(screen.cx) * screen.cy,
                               gdi::DeviceToRgb(gdi::DeviceValue(gdi::SystemColour(1))));
  std::vector<user::Window*> order = user::TopLevelWindows();
  std::vector<uint32_t> rgb;
  // Goes from the last window to the first, so that windows nearer the front overwrite those
  // behind.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    user::Window* window = *it;
    if (!user::IsVisibleDeep(window) || !window->surface) continue;
    const gdi::Surface& surface = *window->surface;
    rgb.resize(static_cast<size_t>(surface.width) * surface.height);
    gdi::SurfaceToRgb(surface, rgb.data());
    RECT r = user::ScreenRect(window);
    for (int y = 0; y < surface.height; ++y) {
      int sy = r.top + y;
      if (sy < 0 || sy >= screen.cy) continue;
      // Clips the row to the screen: a window 100 wide at left -10 on a 640 wide screen gives x0 =
      // 10 and x1 = 100, so 90 pixels land at column 0.
      int x0 = std::max(0, -static_cast<int>(r.left));
      int x1 = std::min(surface.width, static_cast<int>(screen.cx - r.left));
      // A window wholly beside the screen would give memcpy a negative count, turned into a huge
      // size.
      if (x1 <= x0) continue;
      std::memcpy(&pixels[static_cast<size_t>(sy) * screen.cx + r.left + x0],
                  &rgb[static_cast<size_t>(y) * surface.width + x0], sizeof(uint32_t) * (x1 - x0));
    }
  }
  return pixels;
}

}  // namespace taviro::drivers
