// Justified line output.
#ifndef LXV_DISPLAY_JUSTIFY_H
#define LXV_DISPLAY_JUSTIFY_H

#include "platform/platform.h"

#include <cstdint>

namespace lxv {

// Draws lpString (null: the empty text) at (CurrentX, CurrentY) in dc's
// current font, colour and alignment, justified to TheWidth, and leaves the
// justification set. The breaks are counted by COUNTBREAKS. A line longer
// than the 256 characters the work copy holds is drawn whole from the
// caller's text in place, so it is never cut and never overruns the copy.
void justify_line(lxv_hdc TheHDC, int16_t CurrentX, int16_t CurrentY, int16_t TheWidth,
                  const char *lpString);

} // namespace lxv

#endif
