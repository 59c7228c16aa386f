// The keyboard-state readers of the POSIX platform layer: an X server, over
// a connection of the reader's own, and the Linux console's input devices.
// Each answers the shift-flag byte, or nothing when its source is not there.
#ifndef LXV_PLATFORM_POSIX_KEYBOARD_H
#define LXV_PLATFORM_POSIX_KEYBOARD_H

#include <cstddef>
#include <cstdint>
#include <optional>

namespace lxv::platform::posix {

// The shift-flag byte from the X server that the DISPLAY environment
// variable names; nothing when no display is named or its server cannot
// tell. A read takes at most a second, its connection and setup included,
// whatever the server does (silent, frozen, closing, sending nonsense), and
// waits at most a second more for another thread's read. A server that let
// the second pass is asked again only after 10 s, one that failed at once
// after 1 s; the calls between answer nothing at once.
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
