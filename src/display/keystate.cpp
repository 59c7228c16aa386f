// Key state: whether a lock key is on or a shift key is held down, by the
// key's name, read afresh from the keyboard at every call.
#include "frame/keyword.h"
#include "lexivor/lexivor.h"
#include "platform/platform.h"

namespace lxv {

namespace {

// The key names and the bit of the shift-flag byte each one selects.
constexpr const char *parseAlign[] = {
    "ScrollLock", "NumLock", "CapsLock", "Rshift", "Lshift", "Control", "Alt",
};
constexpr uint8_t key_masks[] = {
    platform::kScrollLockOn,   platform::kNumLockOn,     platform::kCapsLockOn,
    platform::kRightShiftDown, platform::kLeftShiftDown, platform::kControlDown,
    platform::kAltDown,
};
static_assert(std::size(parseAlign) == std::size(key_masks));

} // namespace

} // namespace lxv

extern "C" {

// -1 when the key lpString names (matched whole and without regard to case)
// is on or held down, else 0. A name that matches none of the seven, the
// empty one included, answers for "ScrollLock".
LXV_API int16_t LXV_CALL GETSTATEOFKEY(const char *lpString) {
  int16_t KeyValue = 0;
  int KeyName = lxv::lookup_keyword(lpString, lxv::parseAlign, 0);
  uint8_t flags = lxv::platform::read_shift_flags();
  if ((flags & lxv::key_masks[KeyName]) != 0)
    KeyValue = -1;
  return KeyValue;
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

LXV_API size_t LXV_CALL lxv_key_name_count(void) { return std::size(lxv::parseAlign); }

LXV_API const char *LXV_CALL lxv_key_name(size_t index) {
  return index < std::size(lxv::parseAlign) ? lxv::parseAlign[index] : nullptr;
}

} // extern "C"
