// The keyboard's state from the Linux console's input devices: the LEDs and
// held keys of the first readable keyboard under /dev/input, looked for at
// every read, since keyboards come and go.
#include "platform/posix/keyboard.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace lxv::platform::posix {

namespace {

constexpr std::size_t bitmap_bytes(unsigned max) { return max / 8 + 1; }

bool bit_set(const uint8_t *bits, std::size_t bytes, unsigned n) {
  return n / 8 < bytes && (static_cast<unsigned>(bits[n / 8]) >> (n % 8) & 1U) != 0;
}

// The event device numbers under /dev/input, in increasing order.
std::vector<unsigned> event_devices() {
  std::vector<unsigned> numbers;
  DIR *dir = opendir("/dev/input");
  if (dir == nullptr)
    return numbers;
  while (const dirent *entry = readdir(dir)) {
    const char *name = entry->d_name;
    if (std::strncmp(name, "event", 5) != 0 || name[5] < '0' || name[5] > '9')
      continue;
    char *end = nullptr;
    unsigned long n = std::strtoul(name + 5, &end, 10);
    if (*end == '\0' && n < 100000)
      numbers.push_back(static_cast<unsigned>(n));
  }
  closedir(dir);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// A keyboard has letter keys and shift keys; mice, buttons and lids do not.
bool is_keyboard(int fd) {
  std::array<uint8_t, bitmap_bytes(KEY_MAX)> keys{};
  if (ioctl(fd, EVIOCGBIT(EV_KEY, keys.size()), keys.data()) < 0)
    return false;
  for (unsigned key : {0U + KEY_A, 0U + KEY_Z, 0U + KEY_LEFTSHIFT, 0U + KEY_SPACE})
    if (!bit_set(keys.data(), keys.size(), key))
      return false;
  return true;
}

} // namespace

uint8_t evdev_shift_flags(const uint8_t *keys, std::size_t key_bytes, const uint8_t *leds,
                          std::size_t led_bytes) {
  uint8_t flags = 0;
  auto key = [&](unsigned code, uint8_t bit) {
    if (bit_set(keys, key_bytes, code))
      flags |= bit;
  };
  key(KEY_RIGHTSHIFT, kRightShiftDown);
  key(KEY_LEFTSHIFT, kLeftShiftDown);
  key(KEY_LEFTCTRL, kControlDown);
  key(KEY_RIGHTCTRL, kControlDown);
  key(KEY_LEFTALT, kAltDown);
  key(KEY_RIGHTALT, kAltDown);
  if (bit_set(leds, led_bytes, LED_SCROLLL))
    flags |= kScrollLockOn;
  if (bit_set(leds, led_bytes, LED_NUML))
    flags |= kNumLockOn;
  if (bit_set(leds, led_bytes, LED_CAPSL))
    flags |= kCapsLockOn;
  return flags;
}

std::optional<uint8_t> read_evdev_shift_flags() {
  for (unsigned n : event_devices()) {
    char path[32];
    std::snprintf(path, sizeof path, "/dev/input/event%u", n);
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
      continue;
    std::array<uint8_t, bitmap_bytes(KEY_MAX)> keys{};
    std::array<uint8_t, bitmap_bytes(LED_MAX)> leds{};
    bool ok = is_keyboard(fd) && ioctl(fd, EVIOCGKEY(keys.size()), keys.data()) >= 0;
    // A keyboard without lights has its locks off.
    if (ok && ioctl(fd, EVIOCGLED(leds.size()), leds.data()) < 0)
      leds.fill(0);
    close(fd);
    if (ok)
      return evdev_shift_flags(keys.data(), keys.size(), leds.data(), leds.size());
  }
  return std::nullopt;
}

} // namespace lxv::platform::posix
