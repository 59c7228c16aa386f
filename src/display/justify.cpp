// Justified line output: one line drawn so that it fills a width, the
// spare width spread over its blanks and tabs.
#include "display/justify.h"

#include "lexivor/lexivor.h"

#include <algorithm>
#include <cstdint>

namespace lxv {

namespace {

// The width part of a GetTextExtent answer, as a 16-bit int.
int16_t width_of(uint32_t extent) { return static_cast<int16_t>(extent & 0xFFFF); }

} // namespace

void justify_line(lxv_hdc TheHDC, int16_t CurrentX, int16_t CurrentY, int16_t TheWidth,
                  const char *lpString) {
  namespace gdi = platform;
  // The line is copied here, in the caller's frame, and drawn from the copy.
  char DummyString[257];
  const char *line = lpString != nullptr ? lpString : "";
  std::size_t length = gdi::lstrlen(line);
  if (length < sizeof DummyString)
    line = gdi::lstrcpy(DummyString, line);
  auto LenString = static_cast<int32_t>(std::min<std::size_t>(length, INT32_MAX));

  int16_t NewWidth = width_of(gdi::GetTextExtent(TheHDC, line, LenString));
  int16_t BreakCount = COUNTBREAKS(line);
  auto ExtraChars = static_cast<int16_t>(TheWidth - NewWidth);
  gdi::SetTextJustification(TheHDC, ExtraChars, BreakCount);
  gdi::TextOut(TheHDC, CurrentX, CurrentY, line, LenString);

  NewWidth = width_of(gdi::GetTextExtent(TheHDC, line, LenString));
  BreakCount = COUNTBREAKS(line);
  ExtraChars = static_cast<int16_t>(TheWidth - NewWidth);
  gdi::SetTextJustification(TheHDC, ExtraChars, BreakCount);
}

} // namespace lxv

extern "C" {

LXV_API void LXV_CALL JUSTIFYLINE(lxv_hdc TheHDC, int16_t CurrentX, int16_t CurrentY,
                                  int16_t TheWidth, const char *lpString) {
  lxv::justify_line(TheHDC, CurrentX, CurrentY, TheWidth, lpString);
}

} // extern "C"
