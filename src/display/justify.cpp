// Justified line output: one line drawn so that it fills a width, the
// spare width spread over its blanks and tabs.
#include "lexivor/lexivor.h"
#include "platform/platform.h"

#include <algorithm>
#include <cstdint>

namespace lxv {

namespace {

// The line is copied here and drawn from the copy. Per thread, so that
// callers in different threads never disturb each other.
thread_local char DummyString[257];

// The width part of a GetTextExtent answer, as a 16-bit int.
int16_t width_of(uint32_t extent) { return static_cast<int16_t>(extent & 0xFFFF); }

} // namespace

} // namespace lxv

extern "C" {

// Draws lpString at (CurrentX, CurrentY) in dc's current font, colour and
// alignment, justified to TheWidth, and leaves the justification set. The
// breaks are counted by COUNTBREAKS. A line longer than the 256 characters
// DummyString holds is drawn whole from the caller's text in place, so it
// is never cut and never overruns the buffer.
LXV_API void LXV_CALL JUSTIFYLINE(lxv_hdc TheHDC, int16_t CurrentX, int16_t CurrentY,
                                  int16_t TheWidth, const char *lpString) {
  namespace gdi = lxv::platform;
  const char *line = lpString != nullptr ? lpString : "";
  std::size_t length = gdi::lstrlen(line);
  if (length < sizeof lxv::DummyString)
    line = gdi::lstrcpy(lxv::DummyString, line);
  auto LenString = static_cast<int32_t>(std::min<std::size_t>(length, INT32_MAX));

  int16_t NewWidth = lxv::width_of(gdi::GetTextExtent(TheHDC, line, LenString));
  int16_t BreakCount = COUNTBREAKS(line);
  auto ExtraChars = static_cast<int16_t>(TheWidth - NewWidth);
  gdi::SetTextJustification(TheHDC, ExtraChars, BreakCount);
  gdi::TextOut(TheHDC, CurrentX, CurrentY, line, LenString);

  NewWidth = lxv::width_of(gdi::GetTextExtent(TheHDC, line, LenString));
  BreakCount = COUNTBREAKS(line);
  ExtraChars = static_cast<int16_t>(TheWidth - NewWidth);
  gdi::SetTextJustification(TheHDC, ExtraChars, BreakCount);
}

} // extern "C"
