// Key state through the DLL, with the state set by the test itself: the lock
// toggles with SetKeyboardState (the calling thread's input state, as
// GetKeyState reads it) and held keys with SendInput (the state
// GetAsyncKeyState reads).
#include "cases/color_key_cases.h"
#include "harness.h"

namespace {

using lxv::wine::check;
using lxv::wine::Dll;

void send_key(WORD vk, bool up, bool extended = false) {
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = vk;
  in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
  in.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0u) | (extended ? KEYEVENTF_EXTENDEDKEY : 0u);
  check(SendInput(1, &in, sizeof in) == 1, "SendInput of key 0x%02X", vk);
}

void set_toggles(bool caps, bool num, bool scroll) {
  BYTE state[256];
  GetKeyboardState(state);
  auto set = [&](int vk, bool on) {
    state[vk] = static_cast<BYTE>(on ? (state[vk] | 1u) : (state[vk] & ~1u));
  };
  set(VK_CAPITAL, caps);
  set(VK_NUMLOCK, num);
  set(VK_SCROLL, scroll);
  check(SetKeyboardState(state) != 0, "SetKeyboardState");
}

LXV_SUITE(keys) {
  if (Dll::instance().by_name("GETSTATEOFKEY") == nullptr) {
    std::printf("not run yet: GETSTATEOFKEY is not built\n");
    return;
  }
  auto key = LXV_DLL(GETSTATEOFKEY);
  if (auto source = LXV_DLL(lxv_key_source))
    check(source() == LXV_KEYS_WINDOWS, "lxv_key_source is %d, not Windows", source());
  auto expect = [&](const char *name, int16_t expected) {
    int16_t got = key(name);
    check(got == expected, "GETSTATEOFKEY(\"%s\") is %d, not %d", name, got, expected);
  };

  set_toggles(false, false, false);
  for (const char *name : {"CapsLock", "NumLock", "ScrollLock", "Rshift", "Lshift", "Control",
                           "Alt", "", "Shift", "Ctrl", "Scroll"})
    expect(name, 0);
  set_toggles(true, false, false);
  expect("CapsLock", -1);
  expect("capslock", -1);
  expect("CAPSLOCK", -1);
  expect("NumLock", 0);
  expect("ScrollLock", 0);
  set_toggles(false, true, false);
  expect("numlock", -1);
  expect("CapsLock", 0);
  // A name that matches nothing answers for Scroll Lock.
  set_toggles(false, false, true);
  expect("ScrollLock", -1);
  expect("", -1);
  expect("Shift", -1);
  expect("Scroll", -1);
  expect("NumLock", 0);
  set_toggles(false, false, false);

  // Held keys. (Wine turns an injected right Shift into a left one, so the
  // right Shift alone is not pressed here.)
  send_key(VK_LSHIFT, false);
  expect("Lshift", -1);
  expect("Rshift", 0);
  expect("Control", 0);
  send_key(VK_LSHIFT, true);
  expect("Lshift", 0);
  send_key(VK_LCONTROL, false);
  expect("Control", -1);
  send_key(VK_LCONTROL, true);
  send_key(VK_RCONTROL, false, true);
  expect("control", -1);
  expect("Alt", 0);
  send_key(VK_RCONTROL, true, true);
  expect("Control", 0);
  send_key(VK_LMENU, false);
  expect("Alt", -1);
  expect("Lshift", 0);
  send_key(VK_LMENU, true);
  expect("Alt", 0);

  // Every key name of the shared table answers for its own state alone.
  namespace cases = lxv::cases;
  for (const auto &c : cases::key_name_cases) {
    bool lock =
        c.bit == cases::kCapsLock || c.bit == cases::kNumLock || c.bit == cases::kScrollLock;
    if (lock) {
      set_toggles(c.bit == cases::kCapsLock, c.bit == cases::kNumLock, c.bit == cases::kScrollLock);
      expect(c.name, -1);
      set_toggles(c.bit != cases::kCapsLock, c.bit != cases::kNumLock, c.bit != cases::kScrollLock);
      expect(c.name, 0);
      set_toggles(false, false, false);
      continue;
    }
    WORD vk = c.bit == cases::kLshift    ? VK_LSHIFT
              : c.bit == cases::kControl ? VK_LCONTROL
              : c.bit == cases::kAlt     ? VK_LMENU
                                         : 0;
    if (vk == 0) // the right Shift: Wine cannot inject it
      continue;
    send_key(vk, false);
    expect(c.name, -1);
    send_key(vk, true);
    expect(c.name, 0);
  }
}

} // namespace
