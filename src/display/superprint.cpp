// Styled text output: one string in a typeface, size, weight and slant, at
// an angle, aligned on a reference point, with an optional one-pixel 3-D
// effect of a shadow copy and a text copy.
#include "display/superprint.h"

#include "frame/abi.h"
#include "frame/keyword.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lxv::superprint {

namespace {

namespace gdi = platform;

// The keyword tables, each with its own default for a word that matches
// nothing: an unknown 3-D word gives "sunken", an unknown style "plain", an
// unknown alignment "left".
constexpr const char *effect_table[] = {"sunken", "raised", "plain"};
// Row order is shared with style_rows: the index found here picks the weight and slant there, so
// "bolditalic" at 2 gives {700, 1}. Moving an entry means moving its row and checking kPlainStyle.
constexpr const char *style_table[] = {"bold", "italic", "bolditalic", "plain"};
constexpr int kPlainStyle = 3;
constexpr const char *alignment_table[] = {"left", "center", "right"};

constexpr Style style_rows[] = {{700, 0}, {400, 1}, {700, 1}, {400, 0}};
constexpr uint16_t align_flags[] = {gdi::TA_LEFT | gdi::TA_TOP, gdi::TA_CENTER | gdi::TA_TOP,
                                    gdi::TA_RIGHT | gdi::TA_TOP};

constexpr uint8_t DEFAULT_CHARSET = 1, OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0,
                  PROOF_QUALITY = 2, DEFAULT_PITCH_FF_DONTCARE = 0;

} // namespace

std::span<const char *const> effect_words() { return effect_table; }
std::span<const char *const> style_words() { return style_table; }
std::span<const char *const> align_words() { return alignment_table; }

Effect effect_of(const char *The3DStyleWord) {
  // The cast holds because the Effect values equal the positions in effect_table.
  return static_cast<Effect>(lookup_keyword(The3DStyleWord, effect_table, kSunken));
}

Style style_of(const char *TheStyleWord) {
  return style_rows[lookup_keyword(TheStyleWord, style_table, kPlainStyle)];
}

uint16_t align_flags_of(const char *AlignmentWord) {
  return align_flags[lookup_keyword(AlignmentWord, alignment_table, 0)];
}

int16_t copy_offset(Effect effect) {
  return effect == kRaised ? int16_t{1} : effect == kSunken ? int16_t{-1} : int16_t{0};
}

int16_t escapement_for(int16_t TheRotation) {
  // A rotation of 400 becomes 359 and gives 3590; -10 becomes 0. The largest result, 3590, fits 16
  // bits.
  return static_cast<int16_t>(std::clamp<int16_t>(TheRotation, 0, 359) * 10);
}

int16_t font_height_for(int16_t PointSize, int16_t logpixels) {
  // The product needs 32 bits: 400 points at 96 pixels per inch is already 38400. Dividing by -72
  // sets the sign and truncates toward zero, so 10 points at 96 gives 960 / -72 = -13.
  int32_t product = int32_t{PointSize} * int32_t{logpixels};
  return static_cast<int16_t>(product / -72);
}

platform::Hfont create_font(lxv_hdc dc, const char *TheFontName, const char *TheStyleWord,
                            int16_t PointSize, int16_t TheRotation) {
  Style style = style_of(TheStyleWord);
  int16_t Escapement = escapement_for(TheRotation);
  int16_t nHeight = font_height_for(PointSize, gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY));
  return gdi::CreateFont(nHeight, 0, Escapement, 0, style.weight, style.italic, 0, 0,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                         DEFAULT_PITCH_FF_DONTCARE, text_or_empty(TheFontName));
}

void draw(lxv_hdc dc, int16_t Xstart, int16_t Ystart, const char *TheString,
          const char *TheFontName, const char *TheStyleWord, const char *The3DStyleWord,
          const char *AlignmentWord, int16_t PointSize, uint32_t TheColor, uint32_t ShadowColor,
          int16_t TheRotation) {
  Effect The3DStyle = effect_of(The3DStyleWord);
  uint16_t TheAlignment = align_flags_of(AlignmentWord);
  // Made before any state of dc changes, so the early return has nothing to restore.
  gdi::Hfont ThisFont = create_font(dc, TheFontName, TheStyleWord, PointSize, TheRotation);
  if (ThisFont == 0)
    return;

  uint16_t PrevAlign = gdi::SetTextAlign(dc, TheAlignment);
  // NewFont holds the font that was selected before, not the one just made; it is what goes back
  // into dc at the end.
  gdi::Hfont NewFont = gdi::SelectObject(dc, ThisFont);
  uint32_t OldTextColor = gdi::GetTextColor(dc);
  // Without a transparent background the second copy's cell could paint over the shadow copy.
  int16_t PrevMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);

  const char *text = TheString != nullptr ? TheString : "";
  auto count = static_cast<int32_t>(std::min<std::size_t>(gdi::lstrlen(text), INT32_MAX));
  gdi::SetTextColor(dc, TheColor);
  // With an effect the first copy is the shadow; plain text keeps TheColor and is finished after
  // one TextOut.
  if (The3DStyle != kPlain3D)
    gdi::SetTextColor(dc, ShadowColor);
  gdi::TextOut(dc, Xstart, Ystart, text, count);
  if (The3DStyle != kPlain3D) {
    gdi::SetTextColor(dc, TheColor);
    // The shadow stays on the reference point and the text moves: for "sunken" at (100, 50) the
    // text lands at (99, 49), for "raised" at (101, 51). The shift does not turn with the
    // rotation.
    int16_t offset = copy_offset(The3DStyle);
    gdi::TextOut(dc, static_cast<int16_t>(Xstart + offset), static_cast<int16_t>(Ystart + offset),
                 text, count);
  }

  gdi::SetTextColor(dc, OldTextColor);
  gdi::SetBkMode(dc, PrevMode);
  gdi::SetTextAlign(dc, PrevAlign);
  // Has to precede DeleteObject, since a GDI font must not be deleted while it is selected into a
  // device context.
  gdi::SelectObject(dc, NewFont);
  gdi::DeleteObject(ThisFont);
}

int32_t measure(lxv_hdc dc, platform::Hfont font, double Xstart, double Ystart,
                const char *TheString, const char *The3DStyleWord, const char *AlignmentWord,
                int16_t TheRotation, Area &area) {
  area = {};
  area.corner_x[0] = area.corner_x[1] = area.corner_x[2] = area.corner_x[3] = Xstart;
  area.corner_y[0] = area.corner_y[1] = area.corner_y[2] = area.corner_y[3] = Ystart;
  if (font == 0)
    return LXV_E_ARG;
  gdi::Hfont previous = gdi::SelectObject(dc, font);
  if (previous == 0)
    return LXV_E_HANDLE;
  const char *text = text_or_empty(TheString);
  auto count = static_cast<int32_t>(std::min<std::size_t>(gdi::lstrlen(text), INT32_MAX));
  uint32_t extent = gdi::GetTextExtent(dc, text, count);
  // The extent is all that is needed from dc. The font belongs to the caller and is not deleted
  // here.
  gdi::SelectObject(dc, previous);

  int width = static_cast<int>(extent & 0xFFFF), height = static_cast<int>(extent >> 16);
  // Goes through escapement_for so that the angle gets the same clamp as the drawn font, then from
  // tenths of a degree to radians.
  double a = escapement_for(TheRotation) / 10.0 * std::numbers::pi / 180.0;
  // Device y grows downwards, hence the minus sign for a counterclockwise turn. (ax, ay) is the
  // unit step along the text and (dx, dy) the step down its cell; at 90 degrees they are (0, -1)
  // and (1, 0).
  double ax = std::cos(a), ay = -std::sin(a), dx = -ay, dy = ax;
  uint16_t align = align_flags_of(AlignmentWord);
  // Centre is tested first and by equality because GDI's TA_CENTER contains the TA_RIGHT bit. The
  // half is an integer: a width of 101 starts at -50 and ends at 51.
  double start = (align & gdi::TA_CENTER) == gdi::TA_CENTER ? -(width / 2)
                 : (align & gdi::TA_RIGHT) != 0             ? -width
                                                            : 0;
  area.width = width;
  area.height = height;
  area.spread = effect_of(The3DStyleWord) == kPlain3D ? 0 : 1;
  int i = 0;
  // Corners come out as start top, start bottom, end top, end bottom, which is not an order around
  // the outline. A left-aligned 100 by 20 cell at (10, 200), turned 90 degrees, gives (10, 200),
  // (30, 200), (10, 100), (30, 100).
  for (double u : {start, start + width})
    for (double v : {0.0, static_cast<double>(height)}) {
      area.corner_x[i] = Xstart + ax * u + dx * v;
      area.corner_y[i] = Ystart + ay * u + dy * v;
      ++i;
    }
  return LXV_OK;
}

} // namespace lxv::superprint

extern "C" {

LXV_API void LXV_CALL SUPERPRINT(lxv_hdc dc, int16_t Xstart, int16_t Ystart, const char *TheString,
                                 const char *TheFontName, const char *TheStyleWord,
                                 const char *The3DStyleWord, const char *AlignmentWord,
                                 int16_t PointSize, uint32_t TheColor, uint32_t ShadowColor,
                                 int16_t TheRotation) {
  lxv::superprint::draw(dc, Xstart, Ystart, TheString, TheFontName, TheStyleWord, The3DStyleWord,
                        AlignmentWord, PointSize, TheColor, ShadowColor, TheRotation);
}

} // extern "C"
