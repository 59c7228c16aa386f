// Cases of styled and justified text output. Plain data, shared by every
// test program that runs them (through the static library, the shared
// library or the Windows DLL).
#ifndef LXV_TESTS_CASES_DRAW_CASES_H
#define LXV_TESTS_CASES_DRAW_CASES_H

namespace lxv::cases {

// The font height SUPERPRINT asks for: -(points x pixels per inch / 72),
// fractions dropped.
struct FontHeightCase {
  int points, dpi, height;
};
inline constexpr FontHeightCase font_height_cases[] = {
    {12, 96, -16}, {10, 96, -13}, {8, 96, -10},    {12, 120, -20},
    {0, 96, 0},    {-12, 96, 16}, {72, 600, -600}, {9, 120, -15},
};

// Rotations in degrees and the escapement they give: clamped to 0..359,
// not reduced, then in tenths of a degree.
struct RotationCase {
  int rotation, escapement;
};
inline constexpr RotationCase rotation_cases[] = {
    {-90, 0}, {-1, 0}, {0, 0}, {45, 450}, {90, 900}, {359, 3590}, {360, 3590}, {720, 3590},
};

// Style words and the weight and italic flag of the font.
struct StyleCase {
  const char *word;
  int weight, italic;
};
inline constexpr StyleCase style_cases[] = {
    {"bold", 700, 0},       {"BoLd", 700, 0},  {"bold ", 400, 0}, {"italic", 400, 1},
    {"bolditalic", 700, 1}, {"PLAIN", 400, 0}, {"", 400, 0},      {"heavy", 400, 0},
};

// 3-D words: how many copies are drawn and where the second one goes.
struct EffectCase {
  const char *word;
  int copies, offset; // offset of the text copy from the shadow copy
};
inline constexpr EffectCase effect_cases[] = {
    {"sunken", 2, -1}, {"raised", 2, 1}, {"plain", 1, 0},   {"RAISED", 2, 1},
    {"", 2, -1},       {"flat", 2, -1},  {" plain", 2, -1},
};

// Alignment words and the flags passed to SetTextAlign.
struct AlignCase {
  const char *word;
  int flags;
};
inline constexpr AlignCase align_cases[] = {
    {"left", 0}, {"center", 6}, {"Center", 6}, {"right", 2}, {"", 0}, {"centre", 0}, {"RIGHT", 2},
};

// Lines for JUSTIFYLINE, the breaks COUNTBREAKS gives for them (blanks and
// tabs before a carriage return), and all their blanks and tabs, each of
// which the justification widens.
struct JustifyCase {
  const char *line;
  int breaks, blanks;
};
inline constexpr JustifyCase justify_cases[] = {
    {"The quick brown fox", 3, 3},
    {"two  blanks\tand a tab", 5, 5},
    {"nobreaks", 0, 0},
    {"", 0, 0},
    {"before\r after the return", 0, 3},
    {"a b\r c d", 1, 3},
    {" leading and trailing ", 4, 4},
};

// Widths measured on Windows for Arial at -16 (GetTextExtentPoint32).
struct ExtentCase {
  const char *text;
  int width, height;
};
inline constexpr ExtentCase arial16_extent_cases[] = {
    {"Hello", 38, 17},
    {"Hello world", 81, 17},
    {"a b c", 34, 17},
};

} // namespace lxv::cases

#endif
