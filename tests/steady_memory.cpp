// Drawing may ask the C library for memory, but never holds more the longer
// it runs: after a million SUPERPRINT calls the heap holds exactly the bytes
// it held after the first thousand, and the handle table the same handles.
// The calls are small (a short text at 8 points on a small picture, and on
// a tracing device context that is cleared after each call), so that a
// million of them take seconds. The counting malloc of malloc_count.cpp is
// linked in, so sanitizer builds, which replace malloc themselves, leave
// this program out.
#include "lexivor/lexivor.h"
#include "lexivor/surface.h"
#include "malloc_count.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct StyledCall {
  const char *face, *style, *effect, *align;
  int16_t rotation;
};

// Every keyword of each table once, a face that needs no fallback and one
// that does, a turned text and an angle that is clamped.
const StyledCall styled_calls[] = {
    {"Arial", "bold", "raised", "left", 0},
    {"Times New Roman", "italic", "sunken", "center", 33},
    {"DejaVu Sans Mono", "bolditalic", "plain", "right", 400},
    {"No Such Face At All Here", "plain", "unknown", "unknown", -5},
};

struct Usage {
  int64_t bytes;
  std::size_t handles;
};

// Makes calls SUPERPRINT calls through the table, alternating the picture
// and the tracing device context; what the heap and the table hold after.
Usage draw(lxv_hdc picture, lxv_hdc trace, long calls) {
  for (long i = 0; i < calls; ++i) {
    const auto &c = styled_calls[i % 4];
    lxv_hdc dc = (i / 4) % 2 == 0 ? picture : trace;
    SUPERPRINT(dc, 2, 2, "Ag", c.face, c.style, c.effect, c.align, 8, 0x0000FF, 0x808080,
               c.rotation);
    if (dc == trace)
      lxv_surface_clear_trace(trace);
  }
  return {lxv::malloc_count::bytes_in_use(), lxv_surface_live_handles()};
}

TEST(SteadyMemory, AMillionDrawingCallsHoldWhatAThousandHeld) {
  lxv_hdc picture{}, trace{};
  ASSERT_EQ(lxv_surface_create_image(24, 16, 96, 0xFFFFFF, &picture), LXV_OK);
  ASSERT_EQ(lxv_surface_create_trace(0, &trace), LXV_OK);
  Usage early = draw(picture, trace, 1000);
  Usage late = draw(picture, trace, 999000);
  EXPECT_EQ(late.bytes, early.bytes);
  EXPECT_EQ(late.handles, early.handles);
  EXPECT_EQ(lxv_surface_delete(trace), LXV_OK);
  EXPECT_EQ(lxv_surface_delete(picture), LXV_OK);
}

} // namespace
