// The drawing calls ask the C library for no memory once the faces and sizes
// they use have been opened: the calls of a table are made to open them, then
// again with every heap allocation of the thread counted. Each face keeps the
// last glyph it rendered, so a second round may still make a block that
// another face held in the first; from the third on nothing is made. The
// counting malloc of malloc_count.cpp is linked in, so sanitizer builds,
// which replace malloc themselves, leave this program out.
#include "malloc_count.h"
#include "lexivor/lexivor.h"
#include "lexivor/surface.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct StyledCall {
  const char *text, *face, *style, *effect, *align;
  int16_t points, rotation;
};

const StyledCall styled_calls[] = {
    {"Styled text", "Arial", "BOLD", "RAISED", "LEFT", 12, 0},
    {"Turned \x80 text", "Times New Roman", "ITALIC", "SUNKEN", "CENTER", 31, 33},
    {"A face with a long name", "DejaVu Sans Mono", "BOLDITALIC", "PLAIN", "RIGHT", 9, 271},
    {"Unknown face", "No Such Face At All Here", "PLAIN", "RAISED", "LEFT", 72, 90},
};

const char *const justified_lines[] = {"a line to spread over the width", "two\twords",
                                       "unspreadable"};

// Makes every call of the tables once on dc; the allocations it made.
uint64_t draw_all(lxv_hdc dc) {
  uint64_t before = lxv::malloc_count::allocations();
  for (const auto &c : styled_calls)
    SUPERPRINT(dc, 200, 150, c.text, c.face, c.style, c.effect, c.align, c.points, 0x0000FF,
               0x808080, c.rotation);
  for (const char *line : justified_lines)
    JUSTIFYLINE(dc, 10, 40, 380, line);
  return lxv::malloc_count::allocations() - before;
}

TEST(SteadyAllocations, DrawingCallsAllocateNothingOnceTheirFacesAreOpen) {
  lxv_hdc dc{};
  ASSERT_EQ(lxv_surface_create_image(400, 300, 96, 0xFFFFFF, &dc), LXV_OK);
  draw_all(dc);
  draw_all(dc);
  EXPECT_EQ(draw_all(dc), 0u);
  for (const auto &c : styled_calls) {
    uint64_t before = lxv::malloc_count::allocations();
    SUPERPRINT(dc, 200, 150, c.text, c.face, c.style, c.effect, c.align, c.points, 0x0000FF,
               0x808080, c.rotation);
    EXPECT_EQ(lxv::malloc_count::allocations() - before, 0u) << c.text << " in " << c.face;
  }
  EXPECT_EQ(lxv_surface_delete(dc), LXV_OK);
}

} // namespace
