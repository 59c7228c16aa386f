// The drawing operations on Windows: the graphics device interface itself.
// The device context is the caller's HDC; a font is an HFONT.
#include "platform/win32/win32.h"

#include <climits>

namespace lxv::platform {

namespace {

HFONT to_hfont(Hfont font) { return reinterpret_cast<HFONT>(font); }
Hfont from_hfont(HGDIOBJ font) { return reinterpret_cast<Hfont>(font); }

// A count of characters as GDI takes it; a negative count draws nothing.
int to_count(int32_t count) { return count < 0 ? 0 : static_cast<int>(count); }

// Saturates rather than wraps: 40,000 becomes 32,767, where a bare cast would give -25,536.
int16_t clamp16(long v) {
  return static_cast<int16_t>(v < SHRT_MIN ? SHRT_MIN : v > SHRT_MAX ? SHRT_MAX : v);
}

// An extent in one 16-bit half of the answer: at most 65,535.
uint16_t clamp_word(LONG v) { return static_cast<uint16_t>(v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v); }

} // namespace

int16_t GetDeviceCaps(Hdc dc, int16_t index) {
  // Without the leading :: the call would resolve to this very function and recurse without end.
  return dc == nullptr ? int16_t{0} : clamp16(::GetDeviceCaps(dc, index));
}

// The sizes widen with their sign, so a negative height still asks GDI for a character height, not
// a cell height. The answer is 0 on failure; otherwise the caller owns the font and frees it with
// DeleteObject.
Hfont CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                 int16_t weight, uint8_t italic, uint8_t underline, uint8_t strike_out,
                 uint8_t char_set, uint8_t out_precision, uint8_t clip_precision, uint8_t quality,
                 uint8_t pitch_and_family, const char *face_name) {
  return from_hfont(CreateFontA(height, width, escapement, orientation, weight, italic, underline,
                                strike_out, char_set, out_precision, clip_precision, quality,
                                pitch_and_family, face_name));
}

// Answers the font selected before, which the caller selects again before deleting the new one; 0
// means nothing was selected.
Hfont SelectObject(Hdc dc, Hfont font) {
  if (dc == nullptr || font == 0)
    return 0;
  return from_hfont(::SelectObject(dc, to_hfont(font)));
}

bool DeleteObject(Hfont font) { return font != 0 && ::DeleteObject(to_hfont(font)) != 0; }

uint16_t SetTextAlign(Hdc dc, uint16_t flags) {
  if (dc == nullptr)
    return 0;
  UINT previous = ::SetTextAlign(dc, flags);
  // GDI_ERROR has all bits set, so the cast alone would pass 0xFFFF off as flags. 0 is also the
  // value of left and top alignment, so it does not prove a failure.
  return previous == GDI_ERROR ? uint16_t{0} : static_cast<uint16_t>(previous);
}

uint32_t GetTextColor(Hdc dc) {
  if (dc == nullptr)
    return 0;
  COLORREF color = ::GetTextColor(dc);
  // Black is 0 too, so a caller cannot tell it from a failure.
  return color == CLR_INVALID ? 0 : static_cast<uint32_t>(color);
}

uint32_t SetTextColor(Hdc dc, uint32_t color) {
  if (dc == nullptr)
    return 0;
  COLORREF previous = ::SetTextColor(dc, color);
  return previous == CLR_INVALID ? 0 : static_cast<uint32_t>(previous);
}

int16_t SetBkMode(Hdc dc, int16_t mode) {
  return dc == nullptr ? int16_t{0} : clamp16(::SetBkMode(dc, mode));
}

bool TextOut(Hdc dc, int16_t x, int16_t y, const char *text, int32_t count) {
  if (dc == nullptr || text == nullptr)
    return false;
  // GDI goes by the count, so the text needs no NUL.
  return TextOutA(dc, x, y, text, to_count(count)) != 0;
}

uint32_t GetTextExtent(Hdc dc, const char *text, int32_t count) {
  SIZE size{};
  if (dc == nullptr || text == nullptr || !GetTextExtentPoint32A(dc, text, to_count(count), &size))
    return 0;
  // Width in the low half, height in the high: 300 by 16 gives 0x0010012C.
  return static_cast<uint32_t>(clamp_word(size.cx)) |
         (static_cast<uint32_t>(clamp_word(size.cy)) << 16);
}

// GDI spreads extra over that many break characters in later text output, until another call
// resets it.
bool SetTextJustification(Hdc dc, int16_t extra, int16_t breaks) {
  return dc != nullptr && ::SetTextJustification(dc, extra, breaks) != 0;
}

} // namespace lxv::platform
