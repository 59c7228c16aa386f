// The drawing calls ask the C library for no memory once the faces and sizes
// they use have been opened: the calls of a table are made to open them, then
// again with every heap allocation of the thread counted. Each face keeps the
// last glyph it rendered, so a second round may still make a block that
// another face held in the first; from the third on nothing is made. malloc and its
// relatives are replaced in this program by versions that count, so it is
// built without the sanitizers, which replace them too.
#include "lexivor/lexivor.h"
#include "lexivor/surface.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *__libc_memalign(std::size_t, std::size_t);
}

namespace {
thread_local uint64_t allocation_count = 0;
}

extern "C" {
void *malloc(std::size_t n) {
  ++allocation_count;
  return __libc_malloc(n);
}
void *calloc(std::size_t count, std::size_t n) {
  ++allocation_count;
  return __libc_calloc(count, n);
}
void *realloc(void *p, std::size_t n) {
  ++allocation_count;
  return __libc_realloc(p, n);
}
void *memalign(std::size_t alignment, std::size_t n) {
  ++allocation_count;
  return __libc_memalign(alignment, n);
}
void *aligned_alloc(std::size_t alignment, std::size_t n) {
  ++allocation_count;
  return __libc_memalign(alignment, n);
}
int posix_memalign(void **p, std::size_t alignment, std::size_t n) {
  ++allocation_count;
  *p = __libc_memalign(alignment, n);
  return *p != nullptr ? 0 : 12; // ENOMEM
}
}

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
  uint64_t before = allocation_count;
  for (const auto &c : styled_calls)
    SUPERPRINT(dc, 200, 150, c.text, c.face, c.style, c.effect, c.align, c.points, 0x0000FF,
               0x808080, c.rotation);
  for (const char *line : justified_lines)
    JUSTIFYLINE(dc, 10, 40, 380, line);
  return allocation_count - before;
}

TEST(SteadyAllocations, DrawingCallsAllocateNothingOnceTheirFacesAreOpen) {
  lxv_hdc dc{};
  ASSERT_EQ(lxv_surface_create_image(400, 300, 96, 0xFFFFFF, &dc), LXV_OK);
  draw_all(dc);
  draw_all(dc);
  EXPECT_EQ(draw_all(dc), 0u);
  for (const auto &c : styled_calls) {
    uint64_t before = allocation_count;
    SUPERPRINT(dc, 200, 150, c.text, c.face, c.style, c.effect, c.align, c.points, 0x0000FF,
               0x808080, c.rotation);
    EXPECT_EQ(allocation_count - before, 0u) << c.text << " in " << c.face;
  }
  EXPECT_EQ(lxv_surface_delete(dc), LXV_OK);
}

} // namespace
