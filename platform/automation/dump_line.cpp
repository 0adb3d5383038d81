// The dump's line for a window, the same from every back end.
#include "platform/automation/script.h"

namespace taviro::automation {

namespace {

std::string RectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

}  // namespace

std::string DumpLine(const WindowFacts& facts) {
  // Two blanks per level: a window at depth 3 starts after six, so the indentation alone shows the
  // tree.
  std::string line(static_cast<size_t>(facts.depth) * 2, ' ');
  // Escaping keeps a quote or line feed in the name from ending the field or the line early.
  line += "class=\"" + EscapeText(facts.className) + "\"";
  line += " id=" + std::to_string(facts.id);
  line += " text=\"" + EscapeText(facts.text) + "\"";
  line += " rect=" + RectText(facts.rect);
  line += " client=" + RectText(facts.client);
  line += facts.visible ? " visible" : " hidden";
  line += facts.enabled ? " enabled" : " disabled";
  // These three appear only when set, while visibility and enabling have a word for either state.
  if (facts.checked) line += " checked";
  if (facts.focus) line += " focus";
  if (facts.active) line += " active";
  return line + "\n";
}

}  // namespace taviro::automation
