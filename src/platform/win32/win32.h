// <windows.h> for the files of the Win32 platform layer. The platform
// interface is included first: <windows.h> defines macros (CreateFont,
// TextOut, lstrcpy, TRANSPARENT, TA_LEFT, ...) that would rewrite its names.
// Those that name the interface's own functions are undefined again, so that
// the definitions below them keep their names; Windows' own functions are
// called by their explicit A names (CreateFontA, TextOutA, lstrcpyA).
#ifndef LXV_PLATFORM_WIN32_WIN32_H
#define LXV_PLATFORM_WIN32_WIN32_H

#include "platform/platform.h"

// The interface's constants, named here before <windows.h> turns their names
// into macros, so that they can be checked against Windows' own values.
namespace lxv::platform::interface_values {
inline constexpr auto logpixelsy = LOGPIXELSY;
inline constexpr auto ta_left = TA_LEFT, ta_right = TA_RIGHT, ta_center = TA_CENTER,
                      ta_top = TA_TOP, ta_bottom = TA_BOTTOM, ta_baseline = TA_BASELINE;
inline constexpr auto transparent = TRANSPARENT, opaque = OPAQUE;
} // namespace lxv::platform::interface_values

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <type_traits>

#undef lstrcpy
#undef lstrlen
#undef lstrcmpi
#undef UnlockSegment
#undef CreateFont
#undef TextOut

namespace lxv::platform::interface_values {
static_assert(logpixelsy == LOGPIXELSY);
static_assert(ta_left == TA_LEFT && ta_right == TA_RIGHT && ta_center == TA_CENTER);
static_assert(ta_top == TA_TOP && ta_bottom == TA_BOTTOM && ta_baseline == TA_BASELINE);
static_assert(transparent == TRANSPARENT && opaque == OPAQUE);
} // namespace lxv::platform::interface_values

// The native handles cross the interface as they are: a device context is
// the HDC itself, a font the HFONT's value.
static_assert(sizeof(lxv::platform::Hfont) >= sizeof(HFONT));
static_assert(std::is_same_v<lxv::platform::Hdc, HDC>);

#endif
