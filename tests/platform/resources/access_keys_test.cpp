// Access keys over the program's resource templates: every menu item and every button of its
// dialogs has one, and none clashes with another in the same menu or dialog. OK and Cancel are
// pressed by Enter and Escape, as in every Windows dialog, and group boxes are no buttons.
#include "platform/resources/resources.h"
#include "resources/resources_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

namespace {

using taviro::res::FindResource;

constexpr int kOk = 1, kCancel = 2;
constexpr DWORD kTypeMask = 0x0F, kGroupBox = 7;

// The access key of a text, lower case; 0 when it has none ("&&" is a plain ampersand).
char AccessKey(const char* text) {
  for (const char* c = text; c && *c; ++c) {
    if (*c != '&') continue;
    if (c[1] == '&') {
      ++c;
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c[1])));
  }
  return 0;
}

// Collects keys; a second text with the same key is a clash.
struct Keys {
  std::map<char, std::string> seen;
  void Add(const std::string& where, const char* text) {
    char key = AccessKey(text);
    if (!key) return;
    auto [it, added] = seen.emplace(key, text);
    EXPECT_TRUE(added) << where << ": \"" << text << "\" and \"" << it->second << "\" share '"
                       << key << "'";
  }
};

TEST(AccessKeys, EveryMenuItemHasOneOfItsOwn) {
  RegisterTaviroResources();
  const taviro::res::Resource* resource = FindResource(taviro::res::kMenu, 100);
  ASSERT_NE(resource, nullptr);
  const auto* menu = static_cast<const taviro::res::Menu*>(resource->data);
  Keys bar;
  for (int p = 0; p < menu->itemCount; ++p) {
    const taviro::res::MenuItem& popup = menu->items[p];
    EXPECT_NE(AccessKey(popup.text), 0) << popup.text;
    bar.Add("menu bar", popup.text);
    Keys items;
    for (int i = 0; i < popup.childCount; ++i) {
      const taviro::res::MenuItem& item = popup.children[i];
      if (!item.text || !*item.text) continue;  // a separator
      EXPECT_NE(AccessKey(item.text), 0) << popup.text << ": " << item.text;
      items.Add(popup.text, item.text);
    }
  }
}

TEST(AccessKeys, EveryDialogButtonHasOneOfItsOwn) {
  RegisterTaviroResources();
  int dialogs = 0;
  for (int id = 1; id < 2000; ++id) {
    const taviro::res::Resource* resource = FindResource(taviro::res::kDialog, id);
    if (!resource) continue;
    ++dialogs;
    const auto* dialog = static_cast<const taviro::res::DialogTemplate*>(resource->data);
    std::string where = std::string("dialog ") + std::to_string(id) + " (" + dialog->caption + ")";
    Keys keys;
    for (int c = 0; c < dialog->controlCount; ++c) {
      const taviro::res::DialogControl& control = dialog->controls[c];
      keys.Add(where, control.text);
      if (std::string(control.className) != "BUTTON") continue;
      if (control.id == kOk || control.id == kCancel) continue;
      if ((control.style & kTypeMask) == kGroupBox) continue;
      EXPECT_NE(AccessKey(control.text), 0) << where << ": \"" << control.text << "\"";
    }
  }
  EXPECT_GE(dialogs, 6);  // the tool dialog, Options, About, Jump, Export and Create List
}

}  // namespace
