// Drawing: SUPERPRINT and JUSTIFYLINE on a tracing device context and on a
// small image device context, with any numbers and texts. Each call must
// leave the device context as it found it (JUSTIFYLINE may leave its
// justification set), leak no handle, leave the caller's texts as they were,
// and the C++ forms must make the same operations as the exports.
//
// Input: Xstart, Ystart, PointSize, TheRotation, TheWidth (2 bytes each),
// TheColor, ShadowColor (4 bytes each), one byte of choices (bit 0: draw on
// an image too), then TheString, TheFontName, TheStyleWord, The3DStyleWord
// and AlignmentWord, each up to a NUL.
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"
#include "lexivor/surface.hpp"
#include "trace_names.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Args {
  int16_t x, y, points, rotation, width;
  uint32_t color, shadow;
  uint8_t choices;
  std::string_view text, font, style, effect, align;
};

// What a drawing call must give back: the settings it may change.
struct DcState {
  uint32_t color;
  uint16_t align;
  int16_t mode;
  uint32_t font;
};

// Puts known settings into dc (a font of our own selected) and answers them.
DcState prepare(lxv_hdc dc, uint32_t font) {
  lxv_dc_set_text_color(dc, 0x00123456);
  lxv_dc_set_text_align(dc, LXV_TA_BASELINE | LXV_TA_RIGHT);
  lxv_dc_set_bk_mode(dc, LXV_OPAQUE);
  lxv_dc_select_font(dc, font);
  return {0x00123456, LXV_TA_BASELINE | LXV_TA_RIGHT, LXV_OPAQUE, font};
}

// Whether dc still holds the settings; reading them puts them back.
bool unchanged(lxv_hdc dc, const DcState &s) {
  bool same = lxv_dc_get_text_color(dc) == s.color;
  same = lxv_dc_set_text_align(dc, s.align) == s.align && same;
  same = lxv_dc_set_bk_mode(dc, s.mode) == s.mode && same;
  same = lxv_dc_select_font(dc, s.font) == s.font && same;
  return same;
}

// SUPERPRINT through the export with every text in a guarded buffer.
void superprint_export(lxv_hdc dc, const Args &a) {
  static lxv::guarded::Region r1(1 << 16), r2(1 << 16), r3(1 << 12), r4(1 << 12), r5(1 << 12);
  const char *text = r1.place_text(a.text), *font = r2.place_text(a.font),
             *style = r3.place_text(a.style), *effect = r4.place_text(a.effect),
             *align = r5.place_text(a.align);
  SUPERPRINT(dc, a.x, a.y, text, font, style, effect, align, a.points, a.color, a.shadow,
             a.rotation);
  LXV_CHECK(std::string_view(text) == a.text && std::string_view(font) == a.font &&
            std::string_view(style) == a.style && std::string_view(effect) == a.effect &&
            std::string_view(align) == a.align);
}

void justify_export(lxv_hdc dc, const Args &a) {
  static lxv::guarded::Region r(1 << 16);
  const char *line = r.place_text(a.text);
  JUSTIFYLINE(dc, a.x, a.y, a.width, line);
  LXV_CHECK(std::string_view(line) == a.text);
}

void superprint_cpp(lxv_hdc dc, const Args &a) {
  lexivor::TextStyle s;
  s.font = a.font;
  s.style = a.style;
  s.effect = a.effect;
  s.align = a.align;
  s.point_size = a.points;
  s.color = a.color;
  s.shadow = a.shadow;
  s.rotation = a.rotation;
  lexivor::superprint(dc, a.x, a.y, a.text, s);
}

// The operations a call makes on a fresh tracing device context, its
// handles named by their role.
template <typename F> std::string traced(const Args &a, F draw) {
  lxv_hdc dc = 0;
  LXV_CHECK(lxv_surface_create_trace(0, &dc) == LXV_OK);
  draw(dc, a);
  size_t length = 0;
  LXV_CHECK(lxv_surface_trace(dc, nullptr, 0, &length) == LXV_OK);
  std::string trace(length + 1, '\0');
  LXV_CHECK(lxv_surface_trace(dc, trace.data(), trace.size(), &length) == LXV_OK);
  trace.resize(length);
  LXV_CHECK(lxv_surface_delete(dc) == LXV_OK);
  return lxv::test::name_handles(trace, dc);
}

// Both traces, and aborts, when they differ.
void same_operations(const std::string &cpp, const std::string &exported) {
  if (cpp != exported) {
    std::fprintf(stderr, "C++ form:\n%s\nexport:\n%s\n", cpp.c_str(), exported.c_str());
    lxv::guarded::fail("the C++ form made other operations than the export", __FILE__, __LINE__);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  lxv::fuzz::Input in(data, size);
  Args a;
  a.x = in.int16();
  a.y = in.int16();
  a.points = in.int16();
  a.rotation = in.int16();
  a.width = in.int16();
  a.color = in.uint32();
  a.shadow = in.uint32();
  a.choices = in.byte();
  a.text = in.text();
  a.font = in.text();
  a.style = in.text();
  a.effect = in.text();
  a.align = in.text();

  const std::size_t handles = lxv_surface_live_handles();
  const uint32_t own_font = lxv_font_create(-12, 0, 0, 400, 0, "Arial");
  LXV_CHECK(own_font != 0);

  // A tracing device context that draws nothing, and, when asked, a small
  // picture under a tracing one.
  lxv_hdc trace = 0;
  LXV_CHECK(lxv_surface_create_trace(0, &trace) == LXV_OK);
  lxv_hdc targets[2] = {trace, 0};
  if (a.choices & 1)
    LXV_CHECK(lxv_surface_create_image(48, 24, 96, 0xFFFFFF, &targets[1]) == LXV_OK);

  for (lxv_hdc dc : targets) {
    if (dc == 0)
      continue;
    // On the picture, sizes stay below 400 points, so that each run is
    // quick: a glyph of thousands of pixels is rendered whole however small
    // the picture (the hostile-input test draws the largest sizes).
    Args b = a;
    if (dc != trace)
      b.points = static_cast<int16_t>(std::clamp<int>(a.points, -400, 400));
    const std::size_t before = lxv_surface_live_handles();
    DcState s = prepare(dc, own_font);
    superprint_export(dc, b);
    LXV_CHECK(unchanged(dc, s));
    LXV_CHECK(lxv_surface_live_handles() == before);

    s = prepare(dc, own_font);
    justify_export(dc, b);
    LXV_CHECK(unchanged(dc, s));
    LXV_CHECK(lxv_surface_live_handles() == before);
    lxv_dc_set_text_justification(dc, 0, 0);
  }

  // The C++ forms make the very operations of the exports.
  same_operations(traced(a, superprint_cpp), traced(a, superprint_export));
  same_operations(
      traced(a, [](lxv_hdc dc,
                   const Args &b) { lexivor::justify_line(dc, b.x, b.y, b.width, b.text); }),
      traced(a, justify_export));

  // Unknown and stale handles are answered, not crashed on.
  SUPERPRINT(0, a.x, a.y, "x", "Arial", "", "", "", a.points, 0, 0, 0);
  JUSTIFYLINE(static_cast<lxv_hdc>(0xFFFF), a.x, a.y, a.width, "a b");

  for (lxv_hdc dc : targets)
    if (dc != 0)
      LXV_CHECK(lxv_surface_delete(dc) == LXV_OK);
  LXV_CHECK(lxv_font_delete(own_font) == 1);
  LXV_CHECK(lxv_surface_live_handles() == handles);
  return 0;
}
