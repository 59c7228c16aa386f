// The lxv_superprint_ functions of the POSIX build: SUPERPRINT's words, its
// font and the area it draws within, for the faces that draw into pictures.
#include "display/superprint.h"

#include "lexivor/surface.h"

namespace rules = lxv::superprint;

extern "C" {

// An unknown table gives an empty list, so any index into it fails the bounds check below. A
// caller can list a table by counting up from 0 until null comes back.
LXV_API const char *LXV_CALL lxv_superprint_word(int32_t table, size_t index) {
  std::span<const char *const> words = table == LXV_WORDS_STYLE   ? rules::style_words()
                                       : table == LXV_WORDS_3D    ? rules::effect_words()
                                       : table == LXV_WORDS_ALIGN ? rules::align_words()
                                                                  : std::span<const char *const>{};
  return index < words.size() ? words[index] : nullptr;
}

LXV_API uint32_t LXV_CALL lxv_superprint_font(lxv_hdc dc, const char *TheFontName,
                                              const char *TheStyleWord, int16_t PointSize,
                                              int16_t TheRotation) {
  // The handle is narrowed to 32 bits because the C interface passes fonts as uint32_t.
  return static_cast<uint32_t>(
      rules::create_font(dc, TheFontName, TheStyleWord, PointSize, TheRotation));
}

LXV_API int32_t LXV_CALL lxv_superprint_box(lxv_hdc dc, uint32_t font, int32_t Xstart,
                                            int32_t Ystart, const char *TheString,
                                            const char *The3DStyleWord, const char *AlignmentWord,
                                            int16_t TheRotation, struct lxv_text_box *box) {
  if (box == nullptr)
    return LXV_E_ARG;
  // The box is written from area whatever status says, so a caller must look at the status before
  // it relies on the numbers.
  rules::Area area;
  int32_t status = rules::measure(dc, font, Xstart, Ystart, TheString, The3DStyleWord,
                                  AlignmentWord, TheRotation, area);
  *box = LXV_TEXT_BOX_EMPTY;
  for (int i = 0; i < 4; ++i) {
    // Both calls widen the box around one corner by the spread in x and y. A corner at (10, 20)
    // with a spread of 3 takes in (7, 17) and (13, 23).
    lxv_text_box_take(box, area.corner_x[i] - area.spread, area.corner_y[i] - area.spread);
    lxv_text_box_take(box, area.corner_x[i] + area.spread, area.corner_y[i] + area.spread);
  }
  box->width = area.width;
  box->height = area.height;
  return status;
}

} // extern "C"
