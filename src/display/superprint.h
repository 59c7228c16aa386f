// The rules of styled text output, in one place: the three keyword tables
// and what their words select, the clamp of the angle, the font height of a
// size in points, the font made from them, the drawing and the area it
// covers. SUPERPRINT and the lxv_superprint_ functions of the POSIX build
// (its words, its font, the area it draws within) wrap them; no face of the
// library restates them.
#ifndef LXV_DISPLAY_SUPERPRINT_H
#define LXV_DISPLAY_SUPERPRINT_H

#include "lexivor/lexivor.h"
#include "platform/platform.h"

#include <cstdint>
#include <span>

namespace lxv::superprint {

// The 3-D words, the style words and the alignment words, in table order.
std::span<const char *const> effect_words();
std::span<const char *const> style_words();
std::span<const char *const> align_words();

// The 3-D effect of a word; an unknown word gives "sunken".
enum Effect { kSunken = 0, kRaised = 1, kPlain3D = 2 };
Effect effect_of(const char *The3DStyleWord);

// The weight and italic flag of a style word; an unknown word gives
// "plain", 400 upright.
struct Style {
  int16_t weight;
  uint8_t italic;
};
Style style_of(const char *TheStyleWord);

// The text-alignment flags of an alignment word (left, centre or right of
// the point, its top on the point); an unknown word gives "left".
uint16_t align_flags_of(const char *AlignmentWord);

// Where the text copy is drawn from the shadow copy, along both axes: -1
// for "sunken", +1 for "raised", 0 for "plain", which draws one copy only.
int16_t copy_offset(Effect effect);

// The escapement of a rotation in whole degrees: clamped to 0..359, not
// reduced, then in tenths of a degree.
int16_t escapement_for(int16_t TheRotation);

// The font height for a size in points on a device with logpixels pixels
// per inch: the em height, negative, with the fraction dropped.
int16_t font_height_for(int16_t PointSize, int16_t logpixels);

// Makes the font SUPERPRINT draws with on dc: asks dc for its resolution,
// then creates the font. 0 when no font can be made.
platform::Hfont create_font(lxv_hdc dc, const char *TheFontName, const char *TheStyleWord,
                            int16_t PointSize, int16_t TheRotation);

// Draws TheString into dc and leaves dc as it was found: the alignment, font,
// text colour and background mode it changes are put back, in the reverse
// of the order they were changed, and the font it made is deleted once it
// is deselected. When no font can be made nothing is drawn and dc is not
// touched.
void draw(lxv_hdc dc, int16_t Xstart, int16_t Ystart, const char *TheString,
          const char *TheFontName, const char *TheStyleWord, const char *The3DStyleWord,
          const char *AlignmentWord, int16_t PointSize, uint32_t TheColor, uint32_t ShadowColor,
          int16_t TheRotation);

// The area draw() covers: the four corners of the text's cell, and how far
// every copy may lie from it along both axes (a pixel when a second copy is
// drawn a pixel away).
struct Area {
  double corner_x[4], corner_y[4];
  int spread;
  int width, height; // the text's extent in the font
};

// The area of TheString drawn in font on dc at (Xstart, Ystart): the text
// measured on dc in that font, its cell turned with the clamped angle about
// the point and moved by the alignment. dc is left as it was. LXV_E_ARG
// for a font of 0 and LXV_E_HANDLE when dc or font names nothing, with
// every corner at the point.
int32_t measure(lxv_hdc dc, platform::Hfont font, double Xstart, double Ystart,
                const char *TheString, const char *The3DStyleWord, const char *AlignmentWord,
                int16_t TheRotation, Area &area);

} // namespace lxv::superprint

#endif
