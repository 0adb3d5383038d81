// Typed text from the SDL host: UTF-8 text events become Windows-1252 WM_CHARs for the focus,
// and the host's key presses no longer make printable characters of their own.
#include "support/recorder.h"

#include "platform/drivers/driver.h"
#include "platform/user/window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test::Log;

TEST(Windows1252FromUtf8, MapsWhatTheCodePageHasAndDropsTheRest) {
  struct Case {
    const char* utf8;
    std::string bytes;
  } cases[] = {
      {"az AZ~", "az AZ~"},
      {"\xC3\xA4\xC3\x9F\xC2\xA0\xC3\xBF", "\xE4\xDF\xA0\xFF"},  // Latin-1 letters and NBSP
      {"\xE2\x82\xAC\xE2\x80\x9C\xC5\xB8\xE2\x84\xA2", "\x80\x93\x9F\x99"},  // euro, quote, Y, TM
      {"a\xE4\xB8\xAD"
       "b\xF0\x9F\x98\x80",
       "ab"},                                  // no byte for CJK or emoji
      {"\x01\x7F\xC2\x81\t", ""},              // control characters are not text
      {"\xC3", ""},                            // cut short
      {"\xC0\xA4x\xE0\x80\xA4", "x"},          // overlong forms
      {"\xED\xA0\x80y\xF4\x90\x80\x80", "y"},  // surrogate, beyond U+10FFFF
      {"\xFF\x80\xE2\x82z", "z"},              // stray bytes
  };
  for (const Case& c : cases)
    EXPECT_EQ(taviro::user::Windows1252FromUtf8(c.utf8), c.bytes) << c.utf8;
  EXPECT_EQ(taviro::user::Windows1252FromUtf8(nullptr), "");
}

class SdlText : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::UseOffscreenSdl(); }
  void SetUp() override {
    ASSERT_STREQ(taviro::drivers::CurrentDriver().Name(), "sdl");
    top = CreateWindow("RECORDER", "Top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 300, 200,
                       nullptr, nullptr, nullptr, nullptr);
    child = CreateWindow("RECORDER", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 40, top, nullptr, nullptr,
                         nullptr);
    test::Pump();
    SetFocus(child);
    ASSERT_EQ(GetFocus(), child);
    Log().clear();
  }
  void TearDown() override { test::DestroyAll(); }

  static void Key(SDL_Keycode key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  static void Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  std::vector<test::Record> Chars() {
    std::vector<test::Record> out;
    for (const auto& r : Log())
      if (r.message == WM_CHAR || r.message == WM_SYSCHAR) out.push_back(r);
    return out;
  }
  std::vector<WPARAM> CharCodes() {
    std::vector<WPARAM> out;
    for (const auto& r : Chars()) out.push_back(r.wParam);
    return out;
  }

  HWND top = nullptr;
  HWND child = nullptr;
};

TEST_F(SdlText, TextEventsBecomeOneByteCharsAndHostKeysAddNone) {
  Key(SDLK_a, true);  // the host sends both the key and its text
  Text("a");
  Key(SDLK_a, false);
  Text("\xC3\xA4\xE2\x82\xAC");  // typed on a layout without these keys in the US places
  Key(SDLK_SPACE, true);
  Text(" ");
  Key(SDLK_SPACE, false);
  test::Pump();
  std::vector<WPARAM> expected{0x61, 0xE4, 0x80, 0x20};
  EXPECT_EQ(CharCodes(), expected);
  for (const auto& r : Chars()) {
    EXPECT_EQ(r.window, child);
    EXPECT_EQ(r.message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(r.lParam & 0xFFFF, 1);  // the key's repeat count
  }
  int down = test::Find(child, WM_KEYDOWN);
  ASSERT_GE(down, 0);
  EXPECT_EQ(Log()[down].wParam, static_cast<WPARAM>('A'));
  EXPECT_LT(down, test::Find(child, WM_CHAR));  // as on Windows: the key, then its character
}

TEST_F(SdlText, TextOfAKeyTakenUntranslatedIsNotTyped) {
  // A menu loop or an accelerator takes the key press and never translates it: the text the
  // host sent for that key must not reach the focus window afterwards.
  Key(SDLK_a, true);
  Text("a");
  Key(SDLK_a, false);
  MSG msg;
  bool keyTaken = false;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_KEYDOWN) {
      keyTaken = true;
      continue;  // taken, as a menu takes it
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EXPECT_TRUE(keyTaken);
  EXPECT_TRUE(CharCodes().empty());
  // The next key is translated as usual, and text without a key stands alone.
  Key(SDLK_b, true);
  Text("b");
  Key(SDLK_b, false);
  Text("\xC3\xA4");
  test::Pump();
  std::vector<WPARAM> expected{'b', 0xE4};
  EXPECT_EQ(CharCodes(), expected);
}

TEST_F(SdlText, HostKeysStillMakeControlCharacters) {
  for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_ESCAPE}) {
    Key(key, true);
    Key(key, false);
  }
  Key(SDLK_LCTRL, true);
  Key(SDLK_c, true);
  Key(SDLK_c, false);
  Key(SDLK_RALT, true);  // Ctrl with Alt: AltGr, whose character the host sends as text
  Key(SDLK_q, true);
  Key(SDLK_q, false);
  Key(SDLK_RALT, false);
  Key(SDLK_LCTRL, false);
  test::Pump();
  std::vector<WPARAM> expected{0x08, 0x09, 0x0D, 0x1B, 0x03};
  EXPECT_EQ(CharCodes(), expected);
}

TEST_F(SdlText, KeysFromTheScriptTranslateAsBefore) {
  // The scripted user's `key` goes through the layer, not the host: it still makes characters.
  taviro::user::KeyEvent('B', true);
  taviro::user::KeyEvent('B', false);
  taviro::user::KeyEvent(VK_OEM_COMMA, true);
  taviro::user::KeyEvent(VK_OEM_COMMA, false);
  taviro::user::CharEvent(0xE9);
  test::Pump();
  std::vector<WPARAM> expected{'b', ',', 0xE9};
  EXPECT_EQ(CharCodes(), expected);
}

}  // namespace
