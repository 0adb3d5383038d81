// The headless driver: the windows live on the virtual screen only, input comes from a script.
#include "platform/drivers/driver.h"

#include <chrono>
#include <thread>

namespace taviro::drivers {

namespace {

RECT& HeadlessWorkArea() {
  static RECT area{};
  return area;
}

struct Headless : Driver {
  const char* Name() const override { return "headless"; }
  bool HostFrames() const override { return false; }
  bool HasInput() const override { return false; }
  void WindowChanged(user::Window*) override {}
  void WindowDestroyed(user::Window*) override {}
  void Present(user::Window*) override {}
  void CursorChanged(const char*) override {}
  void MouseHeld(bool) override {}  // the virtual screen has no outside
  RECT WorkArea() override {
    const RECT& area = HeadlessWorkArea();
    if (area.right <= area.left || area.bottom <= area.top) return Driver::WorkArea();
    return area;
  }
  bool Pump(int timeoutMs) override {
    if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return false;
  }
};

}  // namespace

void SetHeadlessWorkArea(const RECT& area) {
  HeadlessWorkArea() = area;
}

Driver* MakeHeadlessDriver() {
  return new Headless;
}

}  // namespace taviro::drivers
