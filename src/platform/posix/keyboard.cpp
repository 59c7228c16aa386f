// The keyboard's shift-flag byte, from the first source that answers: the X
// server, else the Linux console's keyboard, else nothing (all off).
#include "platform/posix/keyboard.h"

#include "platform/platform.h"

namespace lxv::platform {

KeyboardState read_keyboard() {
  if (auto flags = posix::read_x_shift_flags())
    return {*flags, KeySource::x_server};
  if (auto flags = posix::read_evdev_shift_flags())
    return {*flags, KeySource::console};
  return {0, KeySource::none};
}

uint8_t read_shift_flags() { return read_keyboard().flags; }

} // namespace lxv::platform
