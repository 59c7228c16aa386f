// Styled text output (SUPERPRINT), the justified line (JUSTIFYLINE) and the
// drawing surfaces they reach the device context through: the order and
// arguments of the operations on a tracing device context, the device
// context as it is left, handles, and real pixels on an image device
// context.
#include "cases/draw_cases.h"
#include "lexivor/lexivor.hpp"
#include "lexivor/surface.hpp"
#include "platform/posix/handles.h"
#include "shared_library.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using lexivor::Font;
using lexivor::Surface;
namespace gdi = lxv::platform;

// One recorded operation: its name, its arguments as written, its result.
struct Op {
  std::string name;
  // Kept as the trace writes them, quotes included. Operations on a device context have it in
  // args[0], so the point of TextOut is args[1] and args[2]; CreateFont and DeleteObject have none
  // and start with their own arguments.
  std::vector<std::string> args;
  std::string result;
};

// Splits a trace into operations. Arguments are split at ", " outside
// quotes.
std::vector<Op> ops_of(const std::string &trace) {
  std::vector<Op> ops;
  std::istringstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    Op op;
    // The first "(" ends the name, and the last ") = " starts the result, because drawn text may
    // hold either. "SetTextColor(5, 0x00ABCDEF) = 0x00000000" gives the arguments "5, 0x00ABCDEF"
    // and the result "0x00000000".
    auto open = line.find('(');
    auto close = line.rfind(") = ");
    op.name = line.substr(0, open);
    op.result = line.substr(close + 4);
    std::string args = line.substr(open + 1, close - open - 1);
    std::string arg;
    bool quoted = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
      char c = args[i];
      // Inside quotes a backslash takes the next character with it, so an escaped quote does not
      // end the quoted text.
      if (c == '\\' && quoted) {
        arg += c;
        arg += args[++i];
        continue;
      }
      if (c == '"')
        quoted = !quoted;
      // Only a comma followed by a blank separates; both are skipped and neither reaches an
      // argument.
      if (!quoted && c == ',' && i + 1 < args.size() && args[i + 1] == ' ') {
        op.args.push_back(arg);
        arg.clear();
        ++i;
        continue;
      }
      arg += c;
    }
    // The last argument has no separator after it and is added here; an empty list adds nothing.
    if (!args.empty())
      op.args.push_back(arg);
    ops.push_back(op);
  }
  return ops;
}

std::vector<std::string> names_of(const std::vector<Op> &ops) {
  std::vector<std::string> names;
  for (const auto &op : ops)
    names.push_back(op.name);
  return names;
}

// Keeps the order of the trace, so element 0 is the first call of that name and the last element
// the latest.
std::vector<Op> only(const std::vector<Op> &ops, const std::string &name) {
  std::vector<Op> out;
  for (const auto &op : ops)
    if (op.name == name)
      out.push_back(op);
  return out;
}

// The trace's own form for colours, eight upper-case digits, so that arguments can be compared as
// text: 0x0000FF becomes 0x000000FF.
std::string hex(uint32_t c) {
  char s[16];
  std::snprintf(s, sizeof s, "0x%08X", c);
  return s;
}

// SUPERPRINT with the arguments a test varies, on dc.
void superprint(lxv_hdc dc, const char *effect = "plain", const char *style = "plain",
                const char *align = "left", int points = 12, int rotation = 0,
                const char *text = "Hello", int x = 50, int y = 20, uint32_t color = 0x0000FF,
                uint32_t shadow = 0x404040) {
  // SUPERPRINT takes the style before the effect, the reverse of this helper's order. Both are
  // plain strings, so a swap would compile.
  SUPERPRINT(dc, static_cast<int16_t>(x), static_cast<int16_t>(y), text, "Arial", style, effect,
             align, static_cast<int16_t>(points), color, shadow, static_cast<int16_t>(rotation));
}

// The trace of one SUPERPRINT call on a tracing device context over a
// picture at dpi.
std::vector<Op> traced_superprint(int dpi, const char *effect, const char *style, const char *align,
                                  int points, int rotation) {
  // The tracing context stands over the picture, so the resolution reported to SUPERPRINT is the
  // picture's dpi. The picture is declared first and therefore outlives the trace.
  auto image = Surface::image(200, 80, dpi);
  auto trace = Surface::trace(image);
  superprint(trace.hdc(), effect, style, align, points, rotation);
  return ops_of(trace.trace_text());
}

// The box of the pixels that differ from the background.
struct Ink {
  // The box starts inside out, so the first pixel found sets both corners. Both corners are
  // inclusive, and the width and height mean something only once any() is true.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool any() const { return x1 >= 0; }
  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

// The comparison is exact: a pixel that is only faintly shaded counts as ink too.
Ink ink_of(const Surface &s, uint32_t background = 0xFFFFFF) {
  Ink ink;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.pixel(x, y) != background) {
        ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
        ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
      }
  return ink;
}

// Returns a copy, so a state taken before a call can be compared with one taken after it. dc must
// name a live surface.
gdi::posix::Surface::State state_of(lxv_hdc dc) { return gdi::posix::find_surface(dc)->state(); }

// ---- SUPERPRINT: the steps in order -------------------------------------------

TEST(Superprint, StepsInOrderForEvery3DWord) {
  // Sixteen steps against thirteen: the second copy costs one more TextOut and two more
  // SetTextColor. The last SetTextColor in either list is the restore.
  const std::vector<std::string> two_copies = {
      "GetDeviceCaps", "CreateFont",   "SetTextAlign", "SelectObject",
      "GetTextColor",  "SetBkMode",    "SetTextColor", "SetTextColor",
      "TextOut",       "SetTextColor", "TextOut",      "SetTextColor",
      "SetBkMode",     "SetTextAlign", "SelectObject", "DeleteObject"};
  const std::vector<std::string> one_copy = {
      "GetDeviceCaps", "CreateFont",   "SetTextAlign", "SelectObject", "GetTextColor",
      "SetBkMode",     "SetTextColor", "TextOut",      "SetTextColor", "SetBkMode",
      "SetTextAlign",  "SelectObject", "DeleteObject"};
  for (const auto &c : lxv::cases::effect_cases) {
    SCOPED_TRACE(std::string("3-D word '") + c.word + "'");
    auto ops = traced_superprint(96, c.word, "plain", "left", 12, 0);
    EXPECT_EQ(names_of(ops), c.copies == 2 ? two_copies : one_copy);
    auto outs = only(ops, "TextOut");
    ASSERT_EQ(outs.size(), static_cast<std::size_t>(c.copies));
    // The first copy stands at the point the caller gave. With two copies it is the shadow, and
    // the text is drawn after it, moved by the same offset on both axes, so that the text covers
    // the shadow.
    EXPECT_EQ(outs[0].args[1], "50");
    EXPECT_EQ(outs[0].args[2], "20");
    EXPECT_EQ(outs[0].args[3], "\"Hello\"");
    EXPECT_EQ(outs[0].args[4], "5");
    auto colors = only(ops, "SetTextColor");
    if (c.copies == 2) {
      EXPECT_EQ(outs[1].args[1], std::to_string(50 + c.offset));
      EXPECT_EQ(outs[1].args[2], std::to_string(20 + c.offset));
      // Three colours for drawing and a fourth that puts the old one back.
      ASSERT_EQ(colors.size(), 4u);
      EXPECT_EQ(colors[0].args[1], hex(0x0000FF)); // TheColor, then
      EXPECT_EQ(colors[1].args[1], hex(0x404040)); // ShadowColor for the shadow copy
      EXPECT_EQ(colors[2].args[1], hex(0x0000FF)); // TheColor for the text copy
    } else {
      ASSERT_EQ(colors.size(), 2u);
      EXPECT_EQ(colors[0].args[1], hex(0x0000FF));
      for (const auto &op : colors)
        EXPECT_NE(op.args[1], hex(0x404040)) << "plain never sets the shadow colour";
    }
  }
}

TEST(Superprint, CreateFontArguments) {
  auto ops = traced_superprint(96, "plain", "bold", "left", 12, 45);
  auto fonts = only(ops, "CreateFont");
  ASSERT_EQ(fonts.size(), 1u);
  // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels, negative because it is the character height
  // and not the cell's. The rotation of 45 degrees is passed as 450 tenths, and 700 is the bold
  // weight.
  EXPECT_EQ(fonts[0].args, (std::vector<std::string>{"-16", "0", "450", "0", "700", "0", "0", "0",
                                                     "1", "0", "0", "2", "0", "\"Arial\""}));
  EXPECT_EQ(ops[0].args[1], "90"); // LOGPIXELSY
  // The font made is the one selected, and the one deleted last.
  EXPECT_EQ(only(ops, "SelectObject")[0].args[1], fonts[0].result);
  EXPECT_EQ(ops.back().name, "DeleteObject");
  EXPECT_EQ(ops.back().args[0], fonts[0].result);
  EXPECT_EQ(ops.back().result, "1");
}

TEST(Superprint, FontHeightFromPointsAndResolution) {
  for (const auto &c : lxv::cases::font_height_cases) {
    SCOPED_TRACE(std::to_string(c.points) + " points at " + std::to_string(c.dpi) + " dpi");
    auto ops = traced_superprint(c.dpi, "plain", "plain", "left", c.points, 0);
    // Shows that the resolution of this case reached the call; without that the height below could
    // be right by chance.
    EXPECT_EQ(ops[0].result, std::to_string(c.dpi));
    EXPECT_EQ(only(ops, "CreateFont").at(0).args[0], std::to_string(c.height));
  }
}

TEST(Superprint, RotationClampedThenInTenths) {
  for (const auto &c : lxv::cases::rotation_cases) {
    SCOPED_TRACE("rotation " + std::to_string(c.rotation));
    auto font = only(traced_superprint(96, "plain", "plain", "left", 12, c.rotation), "CreateFont");
    // The rotation goes into the escapement alone, in tenths of a degree after clamping; the
    // orientation stays 0.
    EXPECT_EQ(font.at(0).args[2], std::to_string(c.escapement));
    EXPECT_EQ(font.at(0).args[3], "0"); // orientation
  }
}

TEST(Superprint, StyleWords) {
  for (const auto &c : lxv::cases::style_cases) {
    SCOPED_TRACE(std::string("style '") + c.word + "'");
    auto font = only(traced_superprint(96, "plain", c.word, "left", 12, 0), "CreateFont");
    EXPECT_EQ(font.at(0).args[4], std::to_string(c.weight));
    EXPECT_EQ(font.at(0).args[5], std::to_string(c.italic));
  }
}

TEST(Superprint, AlignmentWordsAndTheRestore) {
  for (const auto &c : lxv::cases::align_cases) {
    SCOPED_TRACE(std::string("alignment '") + c.word + "'");
    auto image = Surface::image(200, 80);
    // An alignment other than the default 0, traced as 24. A restore that merely reset the
    // alignment to 0 would be caught.
    image.set_text_align(LXV_TA_BASELINE);
    auto trace = Surface::trace(image);
    superprint(trace.hdc(), "plain", "plain", c.word);
    auto aligns = only(ops_of(trace.trace_text()), "SetTextAlign");
    ASSERT_EQ(aligns.size(), 2u);
    EXPECT_EQ(aligns[0].args[1], std::to_string(c.flags));
    EXPECT_EQ(aligns[0].result, "24");
    EXPECT_EQ(aligns[1].args[1], "24");
  }
}

TEST(Superprint, RestoresInOrderWithTheSavedValues) {
  auto image = Surface::image(200, 80);
  auto trace = Surface::trace(image);
  superprint(trace.hdc(), "raised");
  auto ops = ops_of(trace.trace_text());
  // The fixed positions below hold only for the sixteen steps of a two-copy effect. Steps 2 to 5
  // yield the old values as their results, and steps 11 to 14 must pass those same values back.
  ASSERT_EQ(ops.size(), 16u);
  // Saved: the alignment (0), the font (the default), the colour (black),
  // the mode (opaque); put back in the order colour, mode, alignment, font.
  EXPECT_EQ(ops[11].name, "SetTextColor");
  EXPECT_EQ(ops[11].args[1], ops[4].result);
  EXPECT_EQ(ops[12].name, "SetBkMode");
  EXPECT_EQ(ops[12].args[1], ops[5].result);
  EXPECT_EQ(ops[5].args[1], "1"); // drawn transparent
  EXPECT_EQ(ops[13].name, "SetTextAlign");
  EXPECT_EQ(ops[13].args[1], ops[2].result);
  EXPECT_EQ(ops[14].name, "SelectObject");
  EXPECT_EQ(ops[14].args[1], ops[3].result);
}

TEST(Superprint, LeavesTheDeviceContextAsFound) {
  auto image = Surface::image(200, 80);
  // Font, colour and alignment are all moved away from their defaults, so that resetting to
  // defaults cannot pass for restoring.
  Font font("Times New Roman", -20);
  lexivor::SelectedFont selected(image, font);
  image.set_text_color(0x123456);
  image.set_text_align(LXV_TA_RIGHT | LXV_TA_BOTTOM);
  // Drawing itself switches to transparent, so a forgotten restore of the mode would show only in
  // the opaque round.
  for (int16_t mode : {LXV_TRANSPARENT, LXV_OPAQUE}) {
    image.set_bk_mode(mode);
    auto before = state_of(image.hdc());
    // Counted after the test's own font and picture exist, so any difference comes from the
    // SUPERPRINT calls.
    std::size_t handles = lxv_surface_live_handles();
    for (const auto &c : lxv::cases::effect_cases)
      superprint(image.hdc(), c.word, "bolditalic", "center", 30, 33);
    auto after = state_of(image.hdc());
    EXPECT_EQ(after.font, font.handle());
    EXPECT_EQ(after.text_color, before.text_color);
    EXPECT_EQ(after.align, before.align);
    EXPECT_EQ(after.bk_mode, mode);
    EXPECT_EQ(lxv_surface_live_handles(), handles);
  }
}

TEST(Superprint, NoHandleLeftAfterManyCalls) {
  auto image = Surface::image(120, 40);
  std::size_t handles = lxv_surface_live_handles();
  // Each call makes a font and must delete it again. Effect, style, size and angle vary, so that
  // both the one-copy and the two-copy paths are repeated, at sizes 8 to 12 and every angle from 0
  // to 359.
  for (int i = 0; i < 10000; ++i)
    superprint(image.hdc(), i % 3 == 0 ? "sunken" : "plain", i % 2 ? "bold" : "plain", "left",
               8 + i % 5, i % 360, "Hi", 5, 5);
  EXPECT_EQ(lxv_surface_live_handles(), handles);
}

TEST(Superprint, EmptyAndLongTextsGoThroughEveryStep) {
  auto trace = Surface::trace();
  superprint(trace.hdc(), "sunken", "plain", "left", 12, 0, "");
  auto outs = only(ops_of(trace.trace_text()), "TextOut");
  // An empty text is no shortcut: both copies are still issued, with a length of 0.
  ASSERT_EQ(outs.size(), 2u);
  EXPECT_EQ(outs[0].args[4], "0");
  EXPECT_EQ(outs[1].args[4], "0");

  std::string text(1000, 'x');
  auto image = Surface::image(300, 40);
  // The picture is far narrower than the text, but the trace must still show all 1000 characters.
  auto traced = Surface::trace(image);
  superprint(traced.hdc(), "raised", "plain", "left", 12, 0, text.c_str(), 0, 5);
  outs = only(ops_of(traced.trace_text()), "TextOut");
  ASSERT_EQ(outs.size(), 2u);
  EXPECT_EQ(outs[0].args[4], "1000");
  EXPECT_EQ(outs[0].args[3], "\"" + text + "\"");
}

// When no font can be made (here: every handle value is in use) nothing is
// drawn and the device context is not touched.
TEST(Superprint, NoFontNothingDrawn) {
  // Picture and trace come first, because device contexts take values from the same table of
  // handles that the loop is about to fill.
  auto image = Surface::image(100, 40);
  auto trace = Surface::trace(image);
  std::vector<uint32_t> fonts;
  for (;;) {
    uint32_t f = lxv_font_create(-10, 0, 0, 400, 0, "Arial");
    if (f == 0)
      break;
    fonts.push_back(f);
  }
  // Guards against a loop that ended early because fonts could not be made for some other reason
  // than a full table.
  ASSERT_GT(fonts.size(), 60000u);
  trace.clear_trace();
  superprint(trace.hdc(), "sunken");
  auto ops = ops_of(trace.trace_text());
  // After the failed CreateFont there is nothing to select, restore or delete, so the trace ends
  // there.
  EXPECT_EQ(names_of(ops), (std::vector<std::string>{"GetDeviceCaps", "CreateFont"}));
  EXPECT_EQ(ops[1].result, "0");
  EXPECT_FALSE(ink_of(image).any());
  // The handles go back, since later tests in this process need them.
  for (uint32_t f : fonts)
    lxv_font_delete(f);
}

TEST(Superprint, UnknownDeviceContextIsHarmless) {
  std::size_t handles = lxv_surface_live_handles();
  superprint(0, "sunken");
  // A handle that was once valid is tried as well as 0; after the deletion it must be treated as
  // unknown by every call below.
  lxv_hdc gone = 0;
  ASSERT_EQ(lxv_surface_create_image(10, 10, 96, 0, &gone), LXV_OK);
  ASSERT_EQ(lxv_surface_delete(gone), LXV_OK);
  superprint(gone, "raised");
  JUSTIFYLINE(gone, 0, 0, 100, "a b");
  EXPECT_EQ(gdi::GetTextColor(gone), 0u);
  EXPECT_EQ(gdi::SelectObject(gone, 1), 0u);
  // The count matches the one at the start, so neither the calls on unknown contexts nor the
  // deleted picture left a handle behind.
  EXPECT_EQ(lxv_surface_live_handles(), handles);
}

// ---- SUPERPRINT: pixels -----------------------------------------------------------

TEST(SuperprintImage, AlignmentsAroundTheReferencePoint) {
  Ink seen[3];
  const char *aligns[] = {"left", "center", "right"};
  for (int i = 0; i < 3; ++i) {
    auto image = Surface::image(300, 60);
    superprint(image.hdc(), "plain", "plain", aligns[i], 12, 0, "Hello", 150, 10, 0);
    seen[i] = ink_of(image);
    ASSERT_TRUE(seen[i].any()) << aligns[i];
    EXPECT_GE(seen[i].y0, 10) << "the point is the top of the text";
    // 17 is the cell height of Arial at 16 pixels, which is what 12 points come to at 96 dpi.
    EXPECT_LE(seen[i].y1, 10 + 17);
  }
  // Left: the text starts at the point; right: it ends there; centre: it
  // spreads evenly on both sides.
  EXPECT_GE(seen[0].x0, 150);
  // The few pixels of slack are for the space inside a letter's cell: the ink begins and ends
  // slightly within the measured width.
  EXPECT_LE(seen[0].x0, 153);
  EXPECT_LE(seen[2].x1, 150);
  EXPECT_GE(seen[2].x1, 146);
  EXPECT_LT(seen[1].x0, 150);
  EXPECT_GT(seen[1].x1, 150);
  // Compares the ink on the two sides of the point, so centring is checked without knowing the
  // width of the text.
  EXPECT_LE(std::abs((150 - seen[1].x0) - (seen[1].x1 - 150)), 3);
}

TEST(SuperprintImage, NinetyDegreesRunsUpward) {
  auto upright = Surface::image(200, 200);
  superprint(upright.hdc(), "plain", "plain", "left", 12, 0, "Hello", 100, 150, 0);
  auto turned = Surface::image(200, 200);
  superprint(turned.hdc(), "plain", "plain", "left", 12, 90, "Hello", 100, 150, 0);
  Ink a = ink_of(upright), b = ink_of(turned);
  ASSERT_TRUE(b.any());
  EXPECT_GT(a.width(), a.height());
  EXPECT_GT(b.height(), b.width());
  // The baseline goes up from the point; the top of the text faces left, so
  // the glyphs lie to the right of the point, above it.
  EXPECT_LE(b.y1, 150);
  // "Hello" measures 38 pixels at this size, which becomes the height when turned; one more pixel
  // is allowed for rounding.
  EXPECT_GE(b.y0, 150 - 38 - 1);
  EXPECT_GE(b.x0, 100);
  EXPECT_LE(b.x1, 100 + 17);
  // The turned text is as high as the upright one is wide, within two pixels of drawing
  // differences.
  EXPECT_NEAR(b.height(), a.width(), 2);
}

TEST(SuperprintImage, TextColourAndTheShadow) {
  auto image = Surface::image(200, 60, 96, 0xFFFFFF);
  // 24 points at 96 dpi make a letter 32 pixels high. Large and bold, its stem has fully covered
  // pixels, which the exact colour comparisons below need.
  superprint(image.hdc(), "raised", "bold", "left", 24, 0, "I", 20, 10, 0x0000FF, 0x00FF00);
  bool red = false, green = false;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      red |= image.pixel(x, y) == 0x0000FF;
      green |= image.pixel(x, y) == 0x00FF00;
    }
  EXPECT_TRUE(red);
  EXPECT_TRUE(green) << "the shadow copy shows one pixel up and left of the text copy";
}

TEST(SuperprintImage, OneThousandCharactersDrawWithoutOverrun) {
  std::string text;
  while (text.size() < 1000)
    text += "word ";
  text.resize(1000);
  auto image = Surface::image(400, 60);
  superprint(image.hdc(), "sunken", "plain", "left", 10, 0, text.c_str(), 2, 2, 0);
  Ink ink = ink_of(image);
  EXPECT_TRUE(ink.any());
  // The picture's last column is 399, so ink beyond 390 shows that drawing went on to the edge and
  // was cut there.
  EXPECT_GT(ink.x1, 390) << "the text runs off the right edge";
}

// ---- The surface: metrics and justification ------------------------------------------

TEST(Surface, ArialMeasuresAsOnWindows) {
  auto image = Surface::image(10, 10);
  // A negative height is the character height, so the measured cell is taller: 17 for -16.
  Font font("Arial", -16);
  lexivor::SelectedFont selected(image, font);
  for (const auto &c : lxv::cases::arial16_extent_cases) {
    SCOPED_TRACE(c.text);
    auto [w, h] = image.text_extent(c.text);
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
  }
  // A positive height is the cell, ascent plus descent.
  for (int height : {17, 30, 47}) {
    Font cell("Arial", height);
    // Declared after its font, so it is destroyed first at the end of each round.
    lexivor::SelectedFont by_cell(image, cell);
    EXPECT_EQ(image.text_extent("Hello").second, height);
  }
}

// A name with no face of its own falls back to the face that stands for
// Arial, as the Windows font mapper does, so it measures the same.
TEST(Surface, UnknownFaceMeasuresAsArial) {
  auto image = Surface::image(10, 10);
  for (const char *name : {"NoSuchFace", ""}) {
    SCOPED_TRACE(name);
    Font font(name, -16);
    lexivor::SelectedFont selected(image, font);
    auto [w, h] = image.text_extent("Hello");
    EXPECT_EQ(w, 38);
    EXPECT_EQ(h, 17);
  }
}

TEST(Surface, JustificationSpreadsOverBreaks) {
  auto image = Surface::image(10, 10);
  Font font("Arial", -16);
  lexivor::SelectedFont selected(image, font);
  // The natural width, measured before any justification is set; the rounds below are compared
  // with it.
  int plain = image.text_extent("a b\tc d").first;
  for (int extra : {7, 20, -5, 1}) {
    // The text has three breaks, the tab among them. An extra of 7 is spread as 3, 2 and 2, and -5
    // as -2, -2 and -1, so the total is exact even where it does not divide.
    lxv_dc_set_text_justification(image.hdc(), static_cast<int16_t>(extra), 3);
    EXPECT_EQ(image.text_extent("a b\tc d").first, plain + extra) << extra;
    EXPECT_EQ(image.text_extent("abcd").first, image.text_extent("abcd").first);
  }
  lxv_dc_set_text_justification(image.hdc(), 20, 0);
  EXPECT_EQ(image.text_extent("a b\tc d").first, plain) << "0 breaks turns it off";
}

TEST(Surface, DeletedFontLivesOnWhereSelected) {
  auto image = Surface::image(10, 10);
  std::size_t handles = lxv_surface_live_handles();
  uint32_t f = lxv_font_create(-40, 0, 0, 400, 0, "Arial");
  uint32_t stock = lxv_dc_select_font(image.hdc(), f);
  // Deleting a selected font succeeds and frees its handle at once, while the device context keeps
  // the font itself for measuring and drawing.
  EXPECT_EQ(lxv_font_delete(f), 1);
  EXPECT_EQ(lxv_font_delete(f), 0) << "the handle names nothing now";
  EXPECT_EQ(lxv_surface_live_handles(), handles);
  // 44 is the cell height that belongs to the character height of 40.
  EXPECT_EQ(image.text_extent("H").second, 44) << "still measured in the 40-pixel font";
  // Selecting another font still reports the old handle's value, although that value no longer
  // names a font.
  EXPECT_EQ(lxv_dc_select_font(image.hdc(), stock), f);
}

// With every handle taken, each way of making a device context says that the
// table is full, not that a handle names nothing; a font cannot be made;
// and once one handle is given back it can be taken again.
TEST(Surface, FullHandleTableIsToldApart) {
  // Made before the table is filled, so that a trace over a valid picture can fail only for want
  // of a handle.
  auto inner = Surface::image(2, 2);
  const std::size_t handles = lxv_surface_live_handles();
  std::vector<uint32_t> fonts;
  for (uint32_t f; (f = lxv_font_create(-10, 0, 0, 400, 0, "Arial")) != 0;)
    fonts.push_back(f);
  // With the stock font this makes 65535, the number of 16-bit values other than 0.
  EXPECT_EQ(handles + fonts.size(), 65534u) << "all but the stock font's";
  lxv_hdc dc = 0;
  EXPECT_EQ(lxv_surface_create_image(2, 2, 96, 0, &dc), LXV_E_FULL);
  EXPECT_EQ(lxv_surface_create_trace(0, &dc), LXV_E_FULL);
  EXPECT_EQ(lxv_surface_create_trace(inner.hdc(), &dc), LXV_E_FULL);
  EXPECT_EQ(dc, 0) << "left as it was";
  EXPECT_STREQ(lxv_surface_error_message(LXV_E_FULL), "the table of handles is full");
  EXPECT_EQ(lxv_font_create(-10, 0, 0, 400, 0, "Arial"), 0u);
  ASSERT_EQ(lxv_font_delete(fonts.back()), 1);
  // The list must hold only live fonts: the freed value may be taken by the picture made next, and
  // the final loop must not delete it a second time.
  fonts.pop_back();
  EXPECT_EQ(lxv_surface_create_image(2, 2, 96, 0, &dc), LXV_OK);
  EXPECT_EQ(lxv_surface_delete(dc), LXV_OK);
  for (uint32_t f : fonts)
    lxv_font_delete(f);
  EXPECT_EQ(lxv_surface_live_handles(), handles);
}

TEST(Surface, CApiErrors) {
  lxv_hdc dc = 0;
  EXPECT_EQ(lxv_surface_create_image(0, 10, 96, 0, &dc), LXV_E_RANGE);
  EXPECT_EQ(lxv_surface_create_image(10, -1, 96, 0, &dc), LXV_E_RANGE);
  // Each side alone is within 16 bits, but together they ask for more than a thousand million
  // pixels, which is refused as a range error before any picture exists.
  EXPECT_EQ(lxv_surface_create_image(32767, 32767, 96, 0, &dc), LXV_E_RANGE);
  EXPECT_EQ(lxv_surface_create_image(10, 10, -5, 0, &dc), LXV_E_RANGE);
  EXPECT_EQ(lxv_surface_create_image(10, 10, 96, 0, nullptr), LXV_E_ARG);
  // Handle 65000 names nothing here, provided that earlier tests gave back the handles they took.
  EXPECT_EQ(lxv_surface_create_trace(65000, &dc), LXV_E_HANDLE);
  EXPECT_EQ(lxv_surface_save_png(65000, "/tmp/x.png"), LXV_E_HANDLE);
  EXPECT_EQ(lxv_surface_delete(0), LXV_E_HANDLE);
  EXPECT_EQ(lxv_surface_load_png("/nonexistent/none.png", 96, &dc), LXV_E_IO);
  auto trace = Surface::trace();
  EXPECT_EQ(lxv_surface_save_png(trace.hdc(), "/tmp/x.png"), LXV_E_HANDLE) << "no picture";
  auto image = Surface::image(4, 4);
  EXPECT_EQ(lxv_surface_save_png(image.hdc(), "/nonexistent/dir/x.png"), LXV_E_IO);
  EXPECT_EQ(lxv_surface_trace(image.hdc(), nullptr, 0, nullptr), LXV_E_HANDLE);
  uint32_t color;
  // Columns run from 0 to 3 in a picture 4 wide, so 4 is the first one outside.
  EXPECT_EQ(lxv_surface_pixel(image.hdc(), 4, 0, &color), LXV_E_RANGE);
  // The 99 stands for a code that is not defined; it must get a message as well.
  for (int32_t code : std::initializer_list<int32_t>{LXV_OK, LXV_E_RANGE, LXV_E_HANDLE, LXV_E_ARG,
                                                     LXV_E_IO, LXV_E_NOMEM, LXV_E_FULL, 99})
    EXPECT_GT(std::string(lxv_surface_error_message(code)).size(), 5u);
  try {
    // The C++ interface turns the same error code into an exception that carries it. FAIL is
    // reached only if nothing was thrown.
    Surface::image(0, 0);
    FAIL();
  } catch (const lexivor::SurfaceError &e) {
    EXPECT_EQ(e.code(), LXV_E_RANGE);
  }
}

TEST(Surface, TraceCutToTheBuffer) {
  auto trace = Surface::trace();
  lxv_dc_set_text_color(trace.hdc(), 0xABCDEF);
  std::string full = trace.trace_text();
  EXPECT_EQ(full, "SetTextColor(" + std::to_string(trace.hdc()) + ", 0x00ABCDEF) = 0x00000000\n");
  char small[8];
  size_t length = 0;
  // Eight bytes take seven characters and the closing NUL, here "SetText". The length reported is
  // that of the full trace, so a caller can tell it was cut and how much room it needs.
  ASSERT_EQ(lxv_surface_trace(trace.hdc(), small, sizeof small, &length), LXV_OK);
  EXPECT_EQ(length, full.size());
  EXPECT_EQ(std::string(small), full.substr(0, 7));
}

TEST(Surface, PngRoundTrip) {
  std::string path = ::testing::TempDir() + "lexivor_draw_roundtrip.png";
  {
    auto image = Surface::image(64, 24, 120, 0x00336699);
    superprint(image.hdc(), "plain", "plain", "left", 10, 0, "Ok", 2, 2, 0x0000FF);
    image.save_png(path);
    auto back = Surface::load_png(path, 120);
    ASSERT_EQ(back.width(), 64);
    ASSERT_EQ(back.height(), 24);
    // This is the resolution given to load_png, so the check does not show whether the file itself
    // records one.
    EXPECT_EQ(back.dpi(), 120);
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 64; ++x)
        ASSERT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
  }
  std::remove(path.c_str());
}

// ---- JUSTIFYLINE --------------------------------------------------------------------

TEST(Justify, StepsInOrderAndTheWidthFilled) {
  for (const auto &c : lxv::cases::justify_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.line)));
    auto image = Surface::image(400, 40);
    Font font("Arial", -16);
    lexivor::SelectedFont selected(image, font);
    auto trace = Surface::trace(image);
    JUSTIFYLINE(trace.hdc(), 10, 5, 300, c.line);
    auto ops = ops_of(trace.trace_text());
    // Measure, spread the difference, draw, measure again, and set the justification once more
    // from what the second measurement leaves over.
    ASSERT_EQ(names_of(ops),
              (std::vector<std::string>{"GetTextExtent", "SetTextJustification", "TextOut",
                                        "GetTextExtent", "SetTextJustification"}));
    for (const auto &op : ops)
      EXPECT_EQ(op.args[0], std::to_string(trace.hdc()));
    std::string length = std::to_string(std::string(c.line).size());
    EXPECT_EQ(ops[2].args[4], length) << "every character up to the NUL is drawn";
    int natural = std::stoi(ops[0].result);
    // The extra is the asked width less the natural one: a line of 200 in a width of 300 has 100
    // to spread.
    EXPECT_EQ(ops[1].args[1], std::to_string(300 - natural));
    EXPECT_EQ(ops[1].args[2], std::to_string(c.breaks));
    EXPECT_EQ(ops[4].args[2], std::to_string(c.breaks));
    // Every blank gets extra / breaks, the first ones the remainder: the
    // line fills the width exactly when all its blanks are counted breaks.
    int justified = std::stoi(ops[3].result);
    int extra = 300 - natural;
    int widened = 0;
    // With an extra of 100 and 3 breaks each blank gets 33, and the first gets one more. The test
    // on c.breaks also keeps the division away from 0. Where blanks outnumber counted breaks,
    // every blank still takes a share, so the line overshoots.
    for (int k = 0; c.breaks > 0 && k < c.blanks; ++k)
      widened += extra / c.breaks + (k < std::abs(extra % c.breaks) ? (extra < 0 ? -1 : 1) : 0);
    EXPECT_EQ(justified, natural + widened);
    if (c.breaks > 0 && c.breaks == c.blanks) {
      EXPECT_EQ(justified, 300);
      // Nothing is left over once the line fills the width, so the second setting has an extra of
      // 0 but keeps the break count.
      EXPECT_EQ(ops[4].args[1], "0");
    }
    auto s = state_of(image.hdc());
    EXPECT_EQ(s.justify_breaks, c.breaks) << "the justification is left set";
  }
}

TEST(Justify, WiderLineNarrowsItsBreaks) {
  auto trace = Surface::trace();
  JUSTIFYLINE(trace.hdc(), 0, 0, 20, "a line wider than twenty");
  auto ops = ops_of(trace.trace_text());
  // The natural width exceeds 20, so the extra is negative and the breaks shrink.
  EXPECT_LT(std::stoi(ops[1].args[1]), 0);
}

TEST(Justify, TheDrawnLineFillsTheWidth) {
  auto image = Surface::image(400, 40);
  Font font("Arial", -16);
  lexivor::SelectedFont selected(image, font);
  // With no background painted behind the text, the ink found is that of the glyphs.
  image.set_bk_mode(LXV_TRANSPARENT);
  JUSTIFYLINE(image.hdc(), 20, 10, 300, "In the beginning was the word");
  Ink ink = ink_of(image);
  EXPECT_LE(std::abs(ink.x0 - 20), 2);
  // The line starts at column 20 and is 300 wide, so its last column is 319.
  EXPECT_LE(std::abs(ink.x1 - 319), 3);
}

TEST(Justify, LinesOfAnyLengthDrawnWhole) {
  auto image = Surface::image(300, 30);
  Font font("Arial", -10);
  lexivor::SelectedFont selected(image, font);
  // Lengths on both sides of 256 and well beyond it, so that a fixed line buffer would show as a
  // cut text or a wrong count.
  for (std::size_t n : {256u, 257u, 1000u, 5000u}) {
    std::string line;
    while (line.size() < n)
      line += "ab ";
    // Cuts the last group short: 256 is 85 groups and one letter, 257 is 85 groups and two. None
    // of the four lengths ends in a blank.
    line.resize(n);
    auto trace = Surface::trace(image);
    JUSTIFYLINE(trace.hdc(), 0, 0, 30000, line.c_str());
    auto ops = ops_of(trace.trace_text());
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[2].args[4], std::to_string(n));
    EXPECT_EQ(ops[2].args[3], "\"" + line + "\"");
    EXPECT_EQ(ops[1].args[2], std::to_string(lexivor::count_breaks(line)));
    int natural = std::stoi(ops[0].result);
    // Only a line with room to grow is held to the exact width; a wider one is checked for its
    // steps, text and break count.
    if (natural < 30000) {
      EXPECT_EQ(std::stoi(ops[3].result), 30000) << n;
    }
  }
}

// A tab is a blank as wide as a space in every face, also in those with no
// glyph for it (Arial and Courier New here), whose missing-glyph box must
// not show: drawn justified and with SUPERPRINT, the tab's cell has no ink.
TEST(Justify, TabIsABlankAsWideAsASpace) {
  for (const char *face : {"Arial", "Courier New", "Times New Roman"}) {
    SCOPED_TRACE(face);
    Font font(face, -32);
    auto measured = Surface::image(10, 10);
    lexivor::SelectedFont measuring(measured, font);
    EXPECT_EQ(measured.text_extent("ab\tcd e"), measured.text_extent("ab cd e"));
    EXPECT_EQ(measured.text_extent("\t").first, measured.text_extent(" ").first);
    const int x = 10, width = 360;
    // The tab's cell begins where "ab" ends, and both widths are measured before any justification
    // is set.
    int before = measured.text_extent("ab").first, tab = measured.text_extent("\t").first;
    int extra = width - measured.text_extent("ab\tcd e").first;
    // The first of the two breaks takes the odd unit of the spread.
    int widened = tab + extra / 2 + extra % 2;

    auto justified = Surface::image(400, 50);
    lexivor::SelectedFont selected(justified, font);
    justified.set_bk_mode(LXV_TRANSPARENT);
    JUSTIFYLINE(justified.hdc(), x, 5, width, "ab\tcd e");
    auto superprinted = Surface::image(400, 50);
    // 24 points at 96 dpi are the 32 pixels of the font measured above, so the natural tab width
    // applies to this picture.
    SUPERPRINT(superprinted.hdc(), x, 5, "ab\tcd e", face, "plain", "plain", "left", 24, 0, 0, 0);
    for (const auto *picture : {&justified, &superprinted}) {
      int cell = picture == &justified ? widened : tab;
      Ink ink = ink_of(*picture);
      ASSERT_TRUE(ink.any());
      // Without this, a text that stopped at the tab would pass the empty-cell check below.
      EXPECT_GT(ink.x1, x + before + cell) << "the text after the tab is drawn";
      int inked = 0;
      // Two columns on each side are left out, since the edges of the neighbouring letters may
      // reach slightly into the cell.
      for (int px = x + before + 2; px < x + before + cell - 2; ++px)
        for (int py = 0; py < picture->height(); ++py)
          inked += picture->pixel(px, py) != 0xFFFFFF;
      EXPECT_EQ(inked, 0) << (picture == &justified ? "JUSTIFYLINE" : "SUPERPRINT")
                          << ": ink in the tab's cell, columns " << x + before << " to "
                          << x + before + cell;
    }
  }
}

// ---- Through the shared library -------------------------------------------------------

TEST(DrawExports, FoundByNameAndDrawing) {
  auto *create_trace = LXV_EXPORT(lxv_surface_create_trace);
  auto *read_trace = LXV_EXPORT(lxv_surface_trace);
  auto *remove = LXV_EXPORT(lxv_surface_delete);
  auto *superprint_export = LXV_EXPORT(SUPERPRINT);
  auto *justify_export = LXV_EXPORT(JUSTIFYLINE);
  lxv_hdc dc = 0;
  ASSERT_EQ(create_trace(0, &dc), LXV_OK);
  superprint_export(dc, 1, 2, "x", "Arial", "bold", "plain", "right", 12, 0, 0, 0);
  justify_export(dc, 0, 0, 100, "a b");
  char buffer[2048];
  ASSERT_EQ(read_trace(dc, buffer, sizeof buffer, nullptr), LXV_OK);
  auto ops = ops_of(buffer);
  // Thirteen steps for a plain SUPERPRINT and five for JUSTIFYLINE: one trace collects the
  // operations of both calls in turn.
  EXPECT_EQ(ops.size(), 13u + 5u);
  EXPECT_EQ(remove(dc), LXV_OK);
}

} // namespace

namespace {

// The face a font found, and whether it is the one asked for or its
// metric-compatible stand-in (the faces of cmake/packages/build.txt).
TEST(FontFace, TellsWhetherTheFaceAskedForIsTheOneFound) {
  struct Row {
    const char *asked, *found;
    bool as_asked;
  };
  // An empty name counts as a request for the default face and is met, while an unknown name ends
  // at the same face but is reported as not met. Only the flag tells these two apart.
  const Row rows[] = {
      {"Arial", "Liberation Sans", true},
      {"arial", "Liberation Sans", true},
      {"", "Liberation Sans", true},
      {"Times New Roman", "Liberation Serif", true},
      {"Courier New", "Liberation Mono", true},
      {"Liberation Mono", "Liberation Mono", true},
      {"DejaVu Sans", "DejaVu Sans", true},
      {"No Such Face At All", "Liberation Sans", false},
  };
  for (const Row &row : rows) {
    lexivor::Font font(row.asked, -16);
    // Starts as the opposite of the expected answer, so a call that left it unwritten would fail.
    bool as_asked = !row.as_asked;
    EXPECT_EQ(font.face(&as_asked), row.found) << row.asked;
    EXPECT_EQ(as_asked, row.as_asked) << row.asked;
  }
  // The C form: the length asked for with no room, a name cut to its room.
  lexivor::Font font("Arial", -16);
  std::size_t length = 0;
  int32_t as_asked = -1;
  // A null buffer with size 0 only asks for the length, which does not include the NUL: 15 for
  // "Liberation Sans".
  EXPECT_EQ(lxv_font_face(font.handle(), nullptr, 0, &length, &as_asked), LXV_OK);
  EXPECT_EQ(length, 15u);
  EXPECT_EQ(as_asked, 1);
  // Room for five characters and the NUL.
  char cut[6];
  EXPECT_EQ(lxv_font_face(font.handle(), cut, sizeof cut, nullptr, nullptr), LXV_OK);
  EXPECT_STREQ(cut, "Liber");
  EXPECT_EQ(lxv_font_face(0, cut, sizeof cut, nullptr, nullptr), LXV_E_HANDLE);
  // A null buffer that claims to have room is an error, unlike the null buffer of size 0 above.
  EXPECT_EQ(lxv_font_face(font.handle(), nullptr, 4, nullptr, nullptr), LXV_E_ARG);
}

} // namespace
