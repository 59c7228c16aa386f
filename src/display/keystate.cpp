// Key state: whether a lock key is on or a shift key is held down, by the
// key's name, read afresh from the keyboard at every call.
#include "display/keystate.h"

#include "frame/keyword.h"
#include "lexivor/lexivor.h"
#include "platform/platform.h"

namespace lxv {

namespace {

// The key words and the bit of the shift-flag byte each one selects.
constexpr const char *key_words[] = {
    "ScrollLock", "NumLock", "CapsLock", "Rshift", "Lshift", "Control", "Alt",
};
constexpr uint8_t key_masks[] = {
    platform::kScrollLockOn,   platform::kNumLockOn,     platform::kCapsLockOn,
    platform::kRightShiftDown, platform::kLeftShiftDown, platform::kControlDown,
    platform::kAltDown,
};
static_assert(std::size(key_words) == std::size(key_masks));

} // namespace

bool key_is_on(const char *lpString) {
  int KeyName = lookup_keyword(lpString, key_words, 0);
  return (platform::read_shift_flags() & key_masks[KeyName]) != 0;
}

} // namespace lxv

extern "C" {

// -1 when the key is on or held down, else 0.
LXV_API int16_t LXV_CALL GETSTATEOFKEY(const char *lpString) {
  return lxv::key_is_on(lpString) ? int16_t{-1} : int16_t{0};
}

LXV_API int32_t LXV_CALL lxv_key_source(void) {
  switch (lxv::platform::read_keyboard().source) {
  case lxv::platform::KeySource::x_server:
    return LXV_KEYS_X_SERVER;
  case lxv::platform::KeySource::console:
    return LXV_KEYS_CONSOLE;
  case lxv::platform::KeySource::windows:
    return LXV_KEYS_WINDOWS;
  case lxv::platform::KeySource::none:
    break;
  }
  return LXV_KEYS_NONE;
}

LXV_API size_t LXV_CALL lxv_key_name_count(void) { return std::size(lxv::key_words); }

LXV_API const char *LXV_CALL lxv_key_name(size_t index) {
  return index < std::size(lxv::key_words) ? lxv::key_words[index] : nullptr;
}

} // extern "C"
