// The narrow interface through which the library reaches the services of its
// platform. src/platform/posix implements it with the library's own code;
// src/platform/win32 with the real Windows services. Nothing else in the
// library includes a platform header.
#ifndef LXV_PLATFORM_PLATFORM_H
#define LXV_PLATFORM_PLATFORM_H

#include <cstddef>
#include <cstdint>

#include "lexivor/lexivor.h"

namespace lxv::platform {

// Copies src, with its NUL, into dst and returns dst. With a null argument
// nothing is copied.
char *lstrcpy(char *dst, const char *src);

// The length of s without its NUL; 0 for a null pointer.
std::size_t lstrlen(const char *s);

// Unlocks a data segment so that it may move in memory; -1 names the
// library's own. Nothing moves on a flat-memory system, so this only counts.
void UnlockSegment(int16_t segment);

// How many times UnlockSegment has been called in this process.
int unlock_segment_calls();

// ---- Display colours -------------------------------------------------------

// The current colour (0x00BBGGRR) of the display element with the given
// index (0 to 20 as the colour-name table uses them); 0 for other indexes.
uint32_t GetSysColor(int16_t index);

// Changes the current colour of a display element (the top byte is
// ignored): LXV_OK, or LXV_E_RANGE with nothing changed for an index outside
// 0 to 20, or LXV_E_UNSUPPORTED with nothing changed where the colours are
// not the library's to change.
int32_t SetSysColor(int16_t index, uint32_t color);

// ---- Keyboard ----------------------------------------------------------------

// Bits of the keyboard shift-flag byte.
inline constexpr uint8_t kRightShiftDown = 0x01;
inline constexpr uint8_t kLeftShiftDown = 0x02;
inline constexpr uint8_t kControlDown = 0x04;
inline constexpr uint8_t kAltDown = 0x08;
inline constexpr uint8_t kScrollLockOn = 0x10;
inline constexpr uint8_t kNumLockOn = 0x20;
inline constexpr uint8_t kCapsLockOn = 0x40;

// Reads the keyboard's shift-flag byte afresh: which lock keys are on and
// which shift keys are held down at this moment. Safe from any thread.
uint8_t read_shift_flags();

// Where the keyboard's state was read from.
enum class KeySource : uint8_t {
  none,     // no keyboard could be read: every state is off
  x_server, // the X server named by the DISPLAY environment variable
  console,  // a keyboard device of the Linux console (/dev/input)
  windows,  // Windows' own key state (GetKeyState, GetAsyncKeyState)
};

struct KeyboardState {
  uint8_t flags;
  KeySource source;
};

// The shift-flag byte as read_shift_flags reads it, with the source that
// answered: the X server if one is named and answers, else the first
// readable console keyboard, else none (all off).
KeyboardState read_keyboard();

// ---- Graphics device interface ---------------------------------------------
// The drawing operations of a device context, with the arguments, results
// and meaning that the Windows graphics device interface documents for them.
// An operation on a handle that names nothing does nothing and returns 0.

using Hdc = lxv_hdc;
using Hfont = std::uintptr_t; // a font handle; 0 names no font

inline constexpr int16_t LOGPIXELSY = 90;
inline constexpr uint16_t TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0, TA_BOTTOM = 8,
                          TA_BASELINE = 24;
inline constexpr int16_t TRANSPARENT = 1, OPAQUE = 2;

int16_t GetDeviceCaps(Hdc dc, int16_t index);
Hfont CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                 int16_t weight, uint8_t italic, uint8_t underline, uint8_t strike_out,
                 uint8_t char_set, uint8_t out_precision, uint8_t clip_precision, uint8_t quality,
                 uint8_t pitch_and_family, const char *face_name);
// Selects font into dc; returns the font selected before.
Hfont SelectObject(Hdc dc, Hfont font);
bool DeleteObject(Hfont font);
// Each setter returns the previous value.
uint16_t SetTextAlign(Hdc dc, uint16_t flags);
uint32_t GetTextColor(Hdc dc);
uint32_t SetTextColor(Hdc dc, uint32_t color);
int16_t SetBkMode(Hdc dc, int16_t mode);
bool TextOut(Hdc dc, int16_t x, int16_t y, const char *text, int32_t count);
// Width of the text in the low 16 bits, height in the high 16 bits, with the
// justification in force.
uint32_t GetTextExtent(Hdc dc, const char *text, int32_t count);
bool SetTextJustification(Hdc dc, int16_t extra, int16_t breaks);

} // namespace lxv::platform

#endif
