// Styled text output: one string in a typeface, size, weight and slant, at
// an angle, aligned on a reference point, with an optional one-pixel 3-D
// effect of a shadow copy and a text copy.
#include "display/superprint.h"

#include "frame/abi.h"
#include "frame/keyword.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#if !defined(_WIN32)
#include "lexivor/surface.h"
#endif

namespace lxv::superprint {

namespace {

namespace gdi = platform;

// The keyword tables, each with its own default for a word that matches
// nothing: an unknown 3-D word gives "sunken", an unknown style "plain", an
// unknown alignment "left".
constexpr const char *parseAlign[] = {"sunken", "raised", "plain"};
constexpr const char *parseAlign2[] = {"bold", "italic", "bolditalic", "plain"};
constexpr int kPlainStyle = 3;
constexpr const char *parseAlign3[] = {"left", "center", "right"};

constexpr Style style_rows[] = {{700, 0}, {400, 1}, {700, 1}, {400, 0}};
constexpr uint16_t align_flags[] = {gdi::TA_LEFT | gdi::TA_TOP, gdi::TA_CENTER | gdi::TA_TOP,
                                    gdi::TA_RIGHT | gdi::TA_TOP};

constexpr uint8_t DEFAULT_CHARSET = 1, OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0,
                  PROOF_QUALITY = 2, DEFAULT_PITCH_FF_DONTCARE = 0;

} // namespace

std::span<const char *const> effect_words() { return parseAlign; }
std::span<const char *const> style_words() { return parseAlign2; }
std::span<const char *const> align_words() { return parseAlign3; }

Effect effect_of(const char *The3DStyleWord) {
  return static_cast<Effect>(lookup_keyword(The3DStyleWord, parseAlign, kSunken));
}

Style style_of(const char *TheStyleWord) {
  return style_rows[lookup_keyword(TheStyleWord, parseAlign2, kPlainStyle)];
}

uint16_t align_flags_of(const char *AlignmentWord) {
  return align_flags[lookup_keyword(AlignmentWord, parseAlign3, 0)];
}

int16_t copy_offset(Effect effect) {
  return effect == kRaised ? int16_t{1} : effect == kSunken ? int16_t{-1} : int16_t{0};
}

int16_t escapement_for(int16_t TheRotation) {
  return static_cast<int16_t>(std::clamp<int16_t>(TheRotation, 0, 359) * 10);
}

int16_t font_height_for(int16_t PointSize, int16_t logpixels) {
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

} // namespace lxv::superprint

extern "C" {

// Draws TheString into dc and leaves dc as it was found: the alignment, font,
// text colour and background mode it changes are put back, in the reverse
// of the order they were changed, and the font it made is deleted once it
// is deselected. When no font can be made nothing is drawn and dc is not
// touched.
LXV_API void LXV_CALL SUPERPRINT(lxv_hdc dc, int16_t Xstart, int16_t Ystart, const char *TheString,
                                 const char *TheFontName, const char *TheStyleWord,
                                 const char *The3DStyleWord, const char *AlignmentWord,
                                 int16_t PointSize, uint32_t TheColor, uint32_t ShadowColor,
                                 int16_t TheRotation) {
  namespace gdi = lxv::platform;
  namespace rules = lxv::superprint;
  rules::Effect The3DStyle = rules::effect_of(The3DStyleWord);
  uint16_t TheAlignment = rules::align_flags_of(AlignmentWord);
  gdi::Hfont ThisFont = rules::create_font(dc, TheFontName, TheStyleWord, PointSize, TheRotation);
  if (ThisFont == 0)
    return;

  uint16_t PrevAlign = gdi::SetTextAlign(dc, TheAlignment);
  gdi::Hfont NewFont = gdi::SelectObject(dc, ThisFont);
  uint32_t OldTextColor = gdi::GetTextColor(dc);
  int16_t PrevMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);

  const char *text = TheString != nullptr ? TheString : "";
  auto count = static_cast<int32_t>(std::min<std::size_t>(gdi::lstrlen(text), INT32_MAX));
  gdi::SetTextColor(dc, TheColor);
  if (The3DStyle != rules::kPlain3D)
    gdi::SetTextColor(dc, ShadowColor);
  gdi::TextOut(dc, Xstart, Ystart, text, count);
  if (The3DStyle != rules::kPlain3D) {
    gdi::SetTextColor(dc, TheColor);
    int16_t offset = rules::copy_offset(The3DStyle);
    gdi::TextOut(dc, static_cast<int16_t>(Xstart + offset), static_cast<int16_t>(Ystart + offset),
                 text, count);
  }

  gdi::SetTextColor(dc, OldTextColor);
  gdi::SetBkMode(dc, PrevMode);
  gdi::SetTextAlign(dc, PrevAlign);
  gdi::SelectObject(dc, NewFont);
  gdi::DeleteObject(ThisFont);
}

#if !defined(_WIN32)

LXV_API const char *LXV_CALL lxv_superprint_word(int32_t table, size_t index) {
  namespace rules = lxv::superprint;
  std::span<const char *const> words = table == LXV_WORDS_STYLE   ? rules::style_words()
                                       : table == LXV_WORDS_3D    ? rules::effect_words()
                                       : table == LXV_WORDS_ALIGN ? rules::align_words()
                                                                  : std::span<const char *const>{};
  return index < words.size() ? words[index] : nullptr;
}

LXV_API uint32_t LXV_CALL lxv_superprint_font(lxv_hdc dc, const char *TheFontName,
                                              const char *TheStyleWord, int16_t PointSize,
                                              int16_t TheRotation) {
  return static_cast<uint32_t>(
      lxv::superprint::create_font(dc, TheFontName, TheStyleWord, PointSize, TheRotation));
}

// The text is measured in the font on dc; the box is the text's cell
// turned with the clamped angle about the reference point, moved by the
// alignment, and grown by a pixel on each side when a second copy is drawn
// a pixel away.
LXV_API int32_t LXV_CALL lxv_superprint_box(lxv_hdc dc, uint32_t font, int32_t Xstart,
                                            int32_t Ystart, const char *TheString,
                                            const char *The3DStyleWord, const char *AlignmentWord,
                                            int16_t TheRotation, struct lxv_text_box *box) {
  namespace gdi = lxv::platform;
  namespace rules = lxv::superprint;
  if (box == nullptr)
    return LXV_E_ARG;
  double ox = Xstart, oy = Ystart;
  *box = {ox, oy, ox, oy, 0, 0};
  if (font == 0)
    return LXV_E_ARG;
  gdi::Hfont previous = gdi::SelectObject(dc, font);
  if (previous == 0)
    return LXV_E_HANDLE;
  const char *text = lxv::text_or_empty(TheString);
  auto count = static_cast<int32_t>(std::min<std::size_t>(gdi::lstrlen(text), INT32_MAX));
  uint32_t extent = gdi::GetTextExtent(dc, text, count);
  gdi::SelectObject(dc, previous);

  int width = static_cast<int>(extent & 0xFFFF), height = static_cast<int>(extent >> 16);
  double a = rules::escapement_for(TheRotation) / 10.0 * std::numbers::pi / 180.0;
  double ax = std::cos(a), ay = -std::sin(a), dx = -ay, dy = ax;
  uint16_t align = rules::align_flags_of(AlignmentWord);
  double start = (align & gdi::TA_CENTER) == gdi::TA_CENTER ? -(width / 2)
                 : (align & gdi::TA_RIGHT) != 0             ? -width
                                                            : 0;
  int spread = rules::effect_of(The3DStyleWord) == rules::kPlain3D ? 0 : 1;
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  auto add = [&](double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  };
  for (double u : {start, start + width})
    for (double v : {0.0, static_cast<double>(height)}) {
      add(ox + ax * u + dx * v - spread, oy + ay * u + dy * v - spread);
      add(ox + ax * u + dx * v + spread, oy + ay * u + dy * v + spread);
    }
  *box = {x0, y0, x1, y1, width, height};
  return LXV_OK;
}

#endif

} // extern "C"
