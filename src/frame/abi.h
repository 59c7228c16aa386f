// Conventions shared by the exports: how counts and texts cross the boundary.
#ifndef LXV_FRAME_ABI_H
#define LXV_FRAME_ABI_H

#include <cstddef>
#include <cstdint>

namespace lxv {

// A count as the 16-bit result of an export: counts beyond 32,767 are
// answered as 32,767 rather than wrapping to a negative number.
constexpr int16_t saturate16(std::size_t n) {
  return n > 32767 ? int16_t{32767} : static_cast<int16_t>(n);
}

// The length to pass to a core routine for a NUL-terminated text whose end
// the routine finds itself.
inline constexpr std::size_t to_nul = SIZE_MAX;

// A null text pointer reads as the empty text.
inline const char *text_or_empty(const char *s) { return s != nullptr ? s : ""; }

} // namespace lxv

#endif
