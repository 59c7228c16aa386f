// Typefaces for the POSIX drawing surfaces: names resolved with fontconfig,
// faces opened once with FreeType and kept, and the metrics of a face at a
// pixel size computed as the Windows graphics device interface computes
// them: advances hinted and rounded to whole pixels, the cell's ascent and
// descent from the face's OS/2 table.
#ifndef LXV_PLATFORM_POSIX_FONTS_H
#define LXV_PLATFORM_POSIX_FONTS_H

#include <cstdint>
#include <memory>
#include <mutex>

namespace lxv::platform::posix {

struct Typeface;

// A face at one pixel size; shared by every font of the same face and size.
struct FontMetrics {
  Typeface *typeface = nullptr;
  void *size = nullptr; // the FreeType size object of this pixel size
  unsigned x_ppem = 0, y_ppem = 0;
  int ascent = 0, descent = 0; // whole pixels above and below the baseline
  bool synthetic_bold = false, synthetic_italic = false;
  // Advances of the 256 bytes of the Windows character set, filled in on
  // first use.
  int16_t advance[256] = {};
  bool advance_known[256] = {};
};

// The pixel sizes a font is drawn at are at most this.
inline constexpr unsigned kMaxPixelSize = 4096;

// The metrics of the face that best matches face_name (Windows-1252 text;
// empty or unknown names give the face that stands for Arial), weight (0 is normal)
// and italic, at the size that height and width ask for (see CreateFont).
// Null when no usable face is installed.
std::shared_ptr<FontMetrics> realise_font(const char *face_name, int16_t height, int16_t width,
                                          int16_t weight, bool italic);

// Every use of the metrics' FreeType objects below happens under this lock.
std::unique_lock<std::mutex> lock_fonts();

// The advance of byte c, in whole pixels. Under lock_fonts. A tab (0x09)
// is measured and drawn as a space in every face: a blank of a space's
// width, never the face's missing-glyph box.
int advance_of(FontMetrics &m, unsigned char c);

// One rendered glyph: 8-bit coverage, rows top down.
struct GlyphBitmap {
  int left = 0, top = 0; // of the bitmap's top-left from the pen, y up
  unsigned width = 0, rows = 0;
  int pitch = 0;
  const uint8_t *buffer = nullptr;
};

// Renders byte c anti-aliased, turned by angle (radians, counter-clockwise),
// with the pen at the fraction (fx, fy) of a pixel (y down). The bitmap is
// valid until the next call. Under lock_fonts.
bool render_glyph(FontMetrics &m, unsigned char c, double angle, double fx, double fy,
                  GlyphBitmap &out);

// The family name the metrics' face has (for messages and tests).
const char *family_of(const FontMetrics &m);

// Whether family, the face a font found, is the one its name asked for
// (without regard to case) or the face metric-compatible with it that the
// measurements rely on: Liberation Sans for Arial (and for an empty name,
// which asks for Arial's), Liberation Serif for Times New Roman, Liberation
// Mono for Courier New. False when another face stands in for it.
bool found_as_asked(std::string_view asked, std::string_view family);

} // namespace lxv::platform::posix

#endif
