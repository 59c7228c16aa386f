// The current colours of the display elements. They start as the standard
// Windows scheme on a VGA display; a program changes them at run time, from
// any thread, and every reader sees the change at its next read.
#include "platform/platform.h"

#include <array>
#include <atomic>

namespace lxv::platform {

namespace {

constexpr std::size_t element_count = 21;

std::array<std::atomic<uint32_t>, element_count> sys_colors = {
    0xC0C0C0, 0xC0C0C0, 0x800000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000,
    0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0xFFFFFF, 0x800000,
    0xFFFFFF, 0xC0C0C0, 0x808080, 0xC0C0C0, 0x000000, 0x000000, 0xFFFFFF,
};

bool in_range(int16_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < element_count;
}

} // namespace

uint32_t GetSysColor(int16_t index) {
  if (!in_range(index))
    return 0;
  return sys_colors[static_cast<std::size_t>(index)].load(std::memory_order_relaxed);
}

int32_t SetSysColor(int16_t index, uint32_t color) {
  if (!in_range(index))
    return LXV_E_RANGE;
  sys_colors[static_cast<std::size_t>(index)].store(color & 0x00FFFFFF, std::memory_order_relaxed);
  return LXV_OK;
}

} // namespace lxv::platform
