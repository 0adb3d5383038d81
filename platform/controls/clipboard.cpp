// The text clipboard of the edit fields. The drivers offer no system clipboard, so cut, copy and
// paste exchange text within the process.
#include "platform/controls/controls_internal.h"

namespace taviro::ctl {

namespace {
std::string& Clipboard() {
  static std::string text;
  return text;
}
}  // namespace

void SetClipboardText(const std::string& text) {
  Clipboard() = text;
}
std::string GetClipboardText() {
  return Clipboard();
}

}  // namespace taviro::ctl
