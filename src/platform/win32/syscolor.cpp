// The display elements' colours are the system's own, read with GetSysColor.
// They belong to the whole session, not to the program that loaded the DLL,
// so the DLL never changes them.
#include "platform/win32/win32.h"

namespace lxv::platform {

namespace {

constexpr int16_t element_count = 21;

bool in_range(int16_t index) { return index >= 0 && index < element_count; }

} // namespace

uint32_t GetSysColor(int16_t index) {
  return in_range(index) ? static_cast<uint32_t>(::GetSysColor(index)) : 0;
}

int32_t SetSysColor(int16_t, uint32_t) { return LXV_E_UNSUPPORTED; }

} // namespace lxv::platform
