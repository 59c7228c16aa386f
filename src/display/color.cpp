// Colour names: sixteen fixed colours and twenty elements of the user
// interface, whose current colours are asked for at every call.
#include "frame/keyword.h"
#include "lexivor/lexivor.h"
#include "platform/platform.h"

#include <array>

namespace lxv {

namespace {

struct ColorEntry {
  const char *name;
  bool system;    // value is a display-element index for GetSysColor
  uint32_t value; // else a fixed 0x00BBGGRR colour
};

// The dark colours use the component value 191 and dark gray 64, not 128.
constexpr ColorEntry color_table[] = {
    {"Black", false, 0x00000000},
    {"Blue", false, 0x00BF0000},
    {"Green", false, 0x0000BF00},
    {"Cyan", false, 0x00BFBF00},
    {"Red", false, 0x000000BF},
    {"Magenta", false, 0x00BF00BF},
    {"DarkYellow", false, 0x0000BFBF},
    {"LightGray", false, 0x00BFBFBF},
    {"DarkGray", false, 0x00404040},
    {"BrightBlue", false, 0x00FF0000},
    {"BrightGreen", false, 0x0000FF00},
    {"BrightCyan", false, 0x00FFFF00},
    {"BrightRed", false, 0x000000FF},
    {"BrightMagenta", false, 0x00FF00FF},
    {"BrightYellow", false, 0x0000FFFF},
    {"BrightWhite", false, 0x00FFFFFF},
    {"ActiveBorder", true, 10},
    {"ActiveCaption", true, 2},
    {"AppWorkSpace", true, 12},
    {"BackGround", true, 1},
    {"BtnFace", true, 15},
    {"BtnHighlight", true, 20},
    {"BtnShadow", true, 16},
    {"BtnText", true, 18},
    {"CaptionText", true, 9},
    {"GrayText", true, 17},
    {"Highlight", true, 13},
    {"HighlightText", true, 14},
    {"InactiveBorder", true, 11},
    {"InactiveCaption", true, 3},
    {"InactiveCaptionText", true, 19},
    {"Menu", true, 4},
    {"MenuText", true, 7},
    {"Window", true, 5},
    {"WindowFrame", true, 6},
    {"WindowText", true, 8},
};

constexpr auto color_names = [] {
  std::array<const char *, std::size(color_table)> names{};
  for (std::size_t i = 0; i < names.size(); ++i)
    names[i] = color_table[i].name;
  return names;
}();

} // namespace

} // namespace lxv

extern "C" {

// The colour of ColorWord, matched whole and without regard to case; a name
// that matches none of the table, padded and empty names included, gives 0,
// the value of "Black". System colours are read at the time of the call.
LXV_API int32_t LXV_CALL WORDCOLOR(const char *ColorWord) {
  int ColorNumber = lxv::lookup_keyword(ColorWord, lxv::color_names, 0);
  const auto &entry = lxv::color_table[ColorNumber];
  uint32_t ColorValue =
      entry.system ? lxv::platform::GetSysColor(static_cast<int16_t>(entry.value)) : entry.value;
  return static_cast<int32_t>(ColorValue);
}

LXV_API int32_t LXV_CALL lxv_color_index(const char *ColorWord) {
  return lxv::lookup_keyword(ColorWord, lxv::color_names, -1);
}

LXV_API size_t LXV_CALL lxv_color_name_count(void) { return std::size(lxv::color_table); }

LXV_API const char *LXV_CALL lxv_color_name(size_t index) {
  return index < std::size(lxv::color_table) ? lxv::color_table[index].name : nullptr;
}

LXV_API uint32_t LXV_CALL lxv_get_sys_color(int16_t index) {
  return lxv::platform::GetSysColor(index);
}

LXV_API int32_t LXV_CALL lxv_set_sys_color(int16_t index, uint32_t color) {
  return lxv::platform::SetSysColor(index, color);
}

} // extern "C"
