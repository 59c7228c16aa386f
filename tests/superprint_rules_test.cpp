// SUPERPRINT's rules as the library offers them to a program that lays out
// its text: the words of the keyword tables, the font SUPERPRINT makes and
// the area it draws within agree with what SUPERPRINT itself does.
#include "lexivor/lexivor.hpp"
#include "lexivor/surface.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using lexivor::Surface;

// Walks each table by index and also asks for the word one past its end, which must be null, so a
// word added to a table fails here as much as one moved or renamed.
TEST(SuperprintRules, WordsAreTheKeywordTablesInOrder) {
  struct Row {
    int32_t table;
    std::vector<std::string> words;
  };
  const Row rows[] = {
      {LXV_WORDS_STYLE, {"bold", "italic", "bolditalic", "plain"}},
      {LXV_WORDS_3D, {"sunken", "raised", "plain"}},
      {LXV_WORDS_ALIGN, {"left", "center", "right"}},
  };
  for (const auto &row : rows) {
    for (size_t i = 0; i < row.words.size(); ++i) {
      // The null check must stop the test first: the next line compares the pointer with a
      // std::string, which would read through a null.
      ASSERT_NE(lxv_superprint_word(row.table, i), nullptr) << row.table << " " << i;
      EXPECT_EQ(lxv_superprint_word(row.table, i), row.words[i]) << row.table << " " << i;
    }
    EXPECT_EQ(lxv_superprint_word(row.table, row.words.size()), nullptr) << row.table;
  }
  EXPECT_EQ(lxv_superprint_word(3, 0), nullptr);
  EXPECT_EQ(lxv_superprint_word(-1, 0), nullptr);
}

// The CreateFont line of a trace, without the handle it gave.
std::string create_font_line(const std::string &trace) {
  auto at = trace.find("CreateFont(");
  if (at == std::string::npos)
    return "";
  // The cut keeps the closing parenthesis and leaves out the handle after it, because two fonts
  // made by equal calls may still have different handles.
  auto end = trace.find(") = ", at);
  return trace.substr(at, end - at + 1);
}

TEST(SuperprintRules, FontIsTheOneSuperprintMakes) {
  struct Row {
    int dpi;
    const char *style;
    int points, rotation;
  };
  // Besides plain values the rows hold angles below 0 and above 359, sizes of zero and below, an
  // empty style, one with a trailing blank and one in mixed case.
  const Row rows[] = {{96, "BOLD", 12, -90},   {600, "italic", 72, 720}, {96, "bolditalic", 10, 45},
                      {120, "bold ", 8, 359},  {96, "", 0, 0},           {96, "plain", -12, 360},
                      {72, "BoldItalic", 1, 1}};
  for (const auto &row : rows) {
    auto image = Surface::image(60, 30, row.dpi);
    auto trace = Surface::trace(image);
    SUPERPRINT(trace.hdc(), 5, 5, "Ag", "Times New Roman", row.style, "plain", "left",
               static_cast<int16_t>(row.points), 0, 0, static_cast<int16_t>(row.rotation));
    std::string drawn = create_font_line(trace.trace_text());
    // create_font_line takes the first CreateFont it finds, so the line SUPERPRINT left has to go
    // before the second font is made. The handles are counted after that call, so that the
    // difference is the new font alone.
    trace.clear_trace();
    std::size_t handles = lxv_surface_live_handles();
    uint32_t font =
        lxv_superprint_font(trace.hdc(), "Times New Roman", row.style,
                            static_cast<int16_t>(row.points), static_cast<int16_t>(row.rotation));
    ASSERT_NE(font, 0u) << row.style;
    std::string trace_text = trace.trace_text();
    // rfind with position 0 can match at the start alone, so this asks whether the trace begins
    // with GetDeviceCaps.
    EXPECT_EQ(trace_text.rfind("GetDeviceCaps(", 0), 0u) << trace_text;
    EXPECT_EQ(create_font_line(trace_text), drawn) << row.style << " " << row.points;
    // Two traces without a CreateFont line would both give "" and compare equal above.
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(lxv_font_delete(font), 1);
    EXPECT_EQ(lxv_surface_live_handles(), handles);
  }
}

// The area of the pixels that differ from the white background.
struct Ink {
  // The empty area: the first differing pixel replaces all four values through min and max, and x1
  // stays at -1 when there is none.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
};

// Both ends are inclusive: a single pixel at (5, 7) gives x0 = x1 = 5 and y0 = y1 = 7.
Ink ink_of(const Surface &s) {
  Ink ink;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) != 0xFFFFFF) {
        ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
        ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
      }
  return ink;
}

// Every pixel SUPERPRINT draws lies in the box, and the box is no more than
// the text's cell and the 3-D pixel larger than what is drawn.
TEST(SuperprintRules, BoxHoldsWhatSuperprintDraws) {
  struct Row {
    const char *effect, *align;
    int rotation;
  };
  const Row rows[] = {{"plain", "left", 0},      {"raised", "center", 30},
                      {"sunken", "right", 90},   {"unknown", "CENTER", 200},
                      {"plain", "unknown", -45}, {"RAISED", "right", 1000}};
  for (const auto &row : rows) {
    auto image = Surface::image(240, 240);
    // Face, style, size and angle must match the SUPERPRINT call below, or the box would measure
    // another text than the one drawn.
    auto font = lexivor::Font::superprint(image, "Arial", "bold", 20, row.rotation);
    lxv_text_box box{};
    ASSERT_EQ(lxv_superprint_box(image.hdc(), font.handle(), 120, 120, "HHHH", row.effect,
                                 row.align, static_cast<int16_t>(row.rotation), &box),
              LXV_OK);
    {
      // The inner block destroys selected before SUPERPRINT draws; the text is measured with the
      // same font the box was given.
      lexivor::SelectedFont selected(image, font);
      auto extent = image.text_extent("HHHH");
      EXPECT_EQ(box.width, extent.first);
      EXPECT_EQ(box.height, extent.second);
    }
    SUPERPRINT(image.hdc(), 120, 120, "HHHH", "Arial", "bold", row.effect, row.align, 20, 0,
               0x808080, static_cast<int16_t>(row.rotation));
    Ink ink = ink_of(image);
    std::string where =
        std::string(row.effect) + " " + row.align + " " + std::to_string(row.rotation);
    // With no ink x0 and y0 would still be 1 << 30 and x1 and y1 -1, and the four bounds below
    // would pass for a blank picture.
    ASSERT_GE(ink.x1, 0) << where;
    EXPECT_GE(ink.x0, std::floor(box.left)) << where;
    EXPECT_GE(ink.y0, std::floor(box.top)) << where;
    // ink.x1 is the last inked column while box.right is an edge, hence the strict comparison: an
    // edge at 150.3 rounds up to 151 and admits column 150, which the edge crosses.
    EXPECT_LT(ink.x1, std::ceil(box.right)) << where;
    EXPECT_LT(ink.y1, std::ceil(box.bottom)) << where;
    // "HHHH" fills its cell's width and most of its height: a box of the
    // wrong alignment or angle would be far off the ink.
    EXPECT_LT(std::abs((ink.x0 + ink.x1) / 2.0 - (box.left + box.right) / 2), 8) << where;
    EXPECT_LT(std::abs((ink.y0 + ink.y1) / 2.0 - (box.top + box.bottom) / 2), 8) << where;
  }
}

TEST(SuperprintRules, BoxRefusesWhatItCannotMeasure) {
  auto image = Surface::image(20, 20);
  auto font = lexivor::Font::superprint(image, "Arial", "plain", 12);
  std::size_t handles = lxv_surface_live_handles();
  // Selecting answers the font selected until then, so selecting one and putting the old one back
  // is how the test learns the starting font.
  auto before = lxv_dc_select_font(image.hdc(), font.handle());
  lxv_dc_select_font(image.hdc(), before);
  // Values other than zero, so that the fields checked below must have been written by the refused
  // call.
  lxv_text_box box{1, 2, 3, 4, 5, 6};
  EXPECT_EQ(lxv_superprint_box(image.hdc(), font.handle(), 0, 0, "x", "", "", 0, nullptr),
            LXV_E_ARG);
  // Font 0 is refused, yet the box is still filled in: it shrinks to the anchor (7, 9) with no
  // width.
  EXPECT_EQ(lxv_superprint_box(image.hdc(), 0, 7, 9, "x", "", "", 0, &box), LXV_E_ARG);
  EXPECT_EQ(box.left, 7);
  EXPECT_EQ(box.bottom, 9);
  EXPECT_EQ(box.width, 0);
  EXPECT_EQ(lxv_superprint_box(0, font.handle(), 0, 0, "x", "", "", 0, &box), LXV_E_HANDLE);
  EXPECT_EQ(lxv_superprint_box(image.hdc(), 65000, 0, 0, "x", "", "", 0, &box), LXV_E_HANDLE);
  EXPECT_EQ(
      lxv_superprint_box(image.hdc(), font.handle(), 0, 0, nullptr, nullptr, nullptr, 0, &box),
      LXV_OK);
  EXPECT_EQ(box.width, 0) << "a null text is the empty text";
  // Selecting the same font again answers before only if the calls above, refused or not, left the
  // selection as it was.
  EXPECT_EQ(lxv_dc_select_font(image.hdc(), before), before) << "the font selected before";
  EXPECT_EQ(lxv_surface_live_handles(), handles);
}

} // namespace
