// Styled text output: one string in a typeface, size, weight and slant, at
// an angle, aligned on a reference point, with an optional one-pixel 3-D
// effect of a shadow copy and a text copy.
#include "frame/abi.h"
#include "frame/keyword.h"
#include "lexivor/lexivor.h"
#include "platform/platform.h"

#include <algorithm>

namespace lxv {

namespace {

namespace gdi = platform;

// The keyword tables, each with its own default for a word that matches
// nothing: an unknown 3-D word gives "sunken", an unknown style "plain", an
// unknown alignment "left".
constexpr const char *parseAlign[] = {"sunken", "raised", "plain"};
constexpr int kSunken = 0, kRaised = 1, kPlain3D = 2;
constexpr const char *parseAlign2[] = {"bold", "italic", "bolditalic", "plain"};
constexpr int kPlainStyle = 3;
constexpr const char *parseAlign3[] = {"left", "center", "right"};

struct StyleRow {
  int16_t weight;
  uint8_t italic;
};
constexpr StyleRow style_rows[] = {{700, 0}, {400, 1}, {700, 1}, {400, 0}};
constexpr uint16_t align_flags[] = {gdi::TA_LEFT | gdi::TA_TOP, gdi::TA_CENTER | gdi::TA_TOP,
                                    gdi::TA_RIGHT | gdi::TA_TOP};

constexpr uint8_t DEFAULT_CHARSET = 1, OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0,
                  PROOF_QUALITY = 2, DEFAULT_PITCH_FF_DONTCARE = 0;

// The font height for a size in points on a device with logpixels pixels
// per inch: the em height, negative, with the fraction dropped.
int16_t font_height_for(int16_t PointSize, int16_t logpixels) {
  int32_t product = int32_t{PointSize} * int32_t{logpixels};
  return static_cast<int16_t>(product / -72);
}

// The escapement of a rotation in whole degrees: clamped to 0..359, not
// reduced, then in tenths of a degree.
int16_t escapement_for(int16_t TheRotation) {
  return static_cast<int16_t>(std::clamp<int16_t>(TheRotation, 0, 359) * 10);
}

} // namespace

} // namespace lxv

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
  int The3DStyle = lxv::lookup_keyword(The3DStyleWord, lxv::parseAlign, lxv::kSunken);
  int TheStyle = lxv::lookup_keyword(TheStyleWord, lxv::parseAlign2, lxv::kPlainStyle);
  int TheAlignment = lxv::lookup_keyword(AlignmentWord, lxv::parseAlign3, 0);

  int16_t Escapement = lxv::escapement_for(TheRotation);
  int16_t ThisWeight = lxv::style_rows[TheStyle].weight;
  uint8_t ThisItalic = lxv::style_rows[TheStyle].italic;
  int16_t nHeight = lxv::font_height_for(PointSize, gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY));

  gdi::Hfont ThisFont = gdi::CreateFont(
      nHeight, 0, Escapement, 0, ThisWeight, ThisItalic, 0, 0, lxv::DEFAULT_CHARSET,
      lxv::OUT_DEFAULT_PRECIS, lxv::CLIP_DEFAULT_PRECIS, lxv::PROOF_QUALITY,
      lxv::DEFAULT_PITCH_FF_DONTCARE, lxv::text_or_empty(TheFontName));
  if (ThisFont == 0)
    return;

  uint16_t PrevAlign = gdi::SetTextAlign(dc, lxv::align_flags[TheAlignment]);
  gdi::Hfont NewFont = gdi::SelectObject(dc, ThisFont);
  uint32_t OldTextColor = gdi::GetTextColor(dc);
  int16_t PrevMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);

  const char *text = TheString != nullptr ? TheString : "";
  auto count = static_cast<int32_t>(std::min<std::size_t>(gdi::lstrlen(text), INT32_MAX));
  gdi::SetTextColor(dc, TheColor);
  if (The3DStyle != lxv::kPlain3D)
    gdi::SetTextColor(dc, ShadowColor);
  gdi::TextOut(dc, Xstart, Ystart, text, count);
  if (The3DStyle != lxv::kPlain3D) {
    gdi::SetTextColor(dc, TheColor);
    int16_t offset = The3DStyle == lxv::kRaised ? 1 : -1;
    gdi::TextOut(dc, static_cast<int16_t>(Xstart + offset), static_cast<int16_t>(Ystart + offset),
                 text, count);
  }

  gdi::SetTextColor(dc, OldTextColor);
  gdi::SetBkMode(dc, PrevMode);
  gdi::SetTextAlign(dc, PrevAlign);
  gdi::SelectObject(dc, NewFont);
  gdi::DeleteObject(ThisFont);
}

} // extern "C"
