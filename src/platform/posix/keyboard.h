// The keyboard-state readers of the POSIX platform layer: an X server,
// reached through libX11 loaded at run time, and the Linux console's input
// devices. Each answers the shift-flag byte, or nothing when its source is
// not there.
#ifndef LXV_PLATFORM_POSIX_KEYBOARD_H
#define LXV_PLATFORM_POSIX_KEYBOARD_H

#include <cstddef>
#include <cstdint>
#include <optional>

namespace lxv::platform::posix {

// The shift-flag byte from the X server that the DISPLAY environment
// variable names; nothing when no display is named, libX11 cannot be loaded,
// the server does not answer within a second (tried again at most once a
// second), goes away during the read, or another thread's read holds the
// reader for longer than a second.
std::optional<uint8_t> read_x_shift_flags();

// The shift-flag byte from the first readable keyboard under /dev/input;
// nothing when there is none.
std::optional<uint8_t> read_evdev_shift_flags();

// The shift-flag byte of an evdev key bitmap (EVIOCGKEY) and LED bitmap
// (EVIOCGLED), as many bytes of each as the device gave.
uint8_t evdev_shift_flags(const uint8_t *keys, std::size_t key_bytes, const uint8_t *leds,
                          std::size_t led_bytes);

} // namespace lxv::platform::posix

#endif
