// The display elements' colours are the system's own: read with GetSysColor
// and changed, for every program of the session, with SetSysColors.
#include "platform/win32/win32.h"

namespace lxv::platform {

namespace {

constexpr int16_t element_count = 21;

bool in_range(int16_t index) { return index >= 0 && index < element_count; }

} // namespace

uint32_t GetSysColor(int16_t index) {
  return in_range(index) ? static_cast<uint32_t>(::GetSysColor(index)) : 0;
}

bool SetSysColor(int16_t index, uint32_t color) {
  if (!in_range(index))
    return false;
  const INT element = index;
  const COLORREF value = color & 0x00FFFFFF;
  return SetSysColors(1, &element, &value) != 0;
}

} // namespace lxv::platform
