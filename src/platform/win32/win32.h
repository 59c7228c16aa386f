// <windows.h> for the files of the Win32 platform layer. The platform
// interface is included first: <windows.h> defines macros (CreateFont,
// TextOut, lstrcpy, TRANSPARENT, TA_LEFT, ...) that would rewrite its names.
// Those that name the interface's own functions are undefined again, so that
// the definitions below them keep their names; Windows' own functions are
// called by their explicit A names (CreateFontA, TextOutA, lstrcpyA).
#ifndef LXV_PLATFORM_WIN32_WIN32_H
#define LXV_PLATFORM_WIN32_WIN32_H

#include "platform/platform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef lstrcpy
#undef lstrlen
#undef lstrcmpi
#undef UnlockSegment
#undef CreateFont
#undef TextOut

// The native handles cross the interface as they are: a device context is
// the HDC itself, a font the HFONT's value.
static_assert(sizeof(lxv::platform::Hfont) >= sizeof(HFONT));

#endif
