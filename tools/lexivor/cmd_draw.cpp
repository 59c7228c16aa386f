// lexivor draw | justify: styled and justified text drawn into a picture.
#include "draw.h"

#include <cstdio>
#include <optional>

namespace lxv::cli {

namespace {

using namespace draw;

// SUPERPRINT's font for the options on a scratch device context at the
// canvas's resolution, to measure lines with before they are drawn.
class Measure {
public:
  Measure(const Canvas &c, int rotation) : scratch_(lexivor::Surface::image(1, 1, c.dpi)) {
    try {
      font_.emplace(lexivor::Font::superprint(scratch_, c.font, c.style, c.size, rotation));
    } catch (const lexivor::SurfaceError &) {
      return;
    }
    // Once a run, on standard error: every measurement depends on the face.
    bool as_asked = true;
    std::string face = font_->face(&as_asked);
    if (!as_asked)
      std::fprintf(stderr,
                   "lexivor: note: %s is not installed, nor a face metric-compatible with it: "
                   "drawn in %s, whose measurements differ\n",
                   cli::quoted(c.font).c_str(), cli::quoted(face).c_str());
  }
  // The area line drawn at (0, 0) covers.
  lxv_text_box box(std::string_view line, const std::string &effect, const std::string &align,
                   int rotation) {
    text_.assign(line);
    lxv_text_box box{};
    lxv_superprint_box(scratch_.hdc(), font_ ? font_->handle() : 0, 0, 0, text_.c_str(),
                       effect.c_str(), align.c_str(), static_cast<int16_t>(rotation), &box);
    return box;
  }
  // One line height: the height of the font's cell, the same for every
  // text.
  int line_height() { return box("", "plain", "left", 0).height; }

private:
  lexivor::Surface scratch_;
  std::optional<lexivor::Font> font_;
  std::string text_;
};

void add_draw(CLI::App &app) {
  auto *cmd = app.add_subcommand(
      "draw", "Draw TEXT with SUPERPRINT: typeface, size, style, 3-D effect, alignment,\n"
              "colours and angle, into a PNG picture");
  struct Options {
    Canvas c;
    std::string effect = "plain", align = "left", shadow = "DarkGray";
    int rotation = 0;
  };
  auto o = std::make_shared<Options>();
  add_canvas_options(cmd, o->c);
  cmd->add_option("--3d", o->effect, "3-D effect: " + listed(LXV_WORDS_3D))
      ->check(CLI::IsMember(words_of(LXV_WORDS_3D), CLI::ignore_case))
      ->capture_default_str();
  // "centre" is taken for "center", the word of SUPERPRINT's table.
  cmd->add_option("--align", o->align,
                  listed(LXV_WORDS_ALIGN) + " of the reference point (centre is center)")
      ->transform(CLI::Transformer({{"centre", "center"}}, CLI::ignore_case).description(""))
      ->check(CLI::IsMember(words_of(LXV_WORDS_ALIGN), CLI::ignore_case))
      ->capture_default_str();
  cmd->add_option("--shadow", o->shadow, "Shadow colour of sunken and raised text")
      ->capture_default_str();
  cmd->add_option("--rotation", o->rotation,
                  "Angle in whole degrees counter-clockwise (clamped to 0..359)")
      ->check(CLI::Range(-32768, 32767))
      ->capture_default_str();
  cmd->callback([o] {
    const Canvas &c = o->c;
    check_something_to_do(c);
    uint32_t color = parse_color(c.color, "--color");
    uint32_t shadow = parse_color(o->shadow, "--shadow");
    parse_color(c.background, "--background");
    Measure measure(c, o->rotation);
    Batch batch(c, measure.line_height(), [&](std::string_view line) {
      return measure.box(line, o->effect, o->align, o->rotation);
    });
    lexivor::TextStyle style{c.font, c.style, o->effect, o->align,
                             c.size, color,   shadow,    o->rotation};
    batch.draw([&](lxv_hdc dc, int x, int y, std::string_view line) {
      lexivor::superprint(dc, x, y, line, style);
    });
  });
}

void add_justify(CLI::App &app) {
  auto *cmd = app.add_subcommand(
      "justify", "Draw TEXT with JUSTIFYLINE, its blanks and tabs widened so that it fills\n"
                 "--width pixels, in the font of --font, --style and --size");
  struct Options {
    Canvas c;
    int width = 0;
  };
  auto o = std::make_shared<Options>();
  add_canvas_options(cmd, o->c);
  cmd->add_option("--width", o->width, "The width in pixels each line fills")
      ->required()
      ->check(CLI::Range(1, 32767));
  cmd->callback([o] {
    const Canvas &c = o->c;
    check_something_to_do(c);
    uint32_t color = parse_color(c.color, "--color");
    parse_color(c.background, "--background");
    if (c.canvas.empty() && c.onto.empty() && !c.output.empty() &&
        canvas_side(o->width) > LXV_SURFACE_MAX_SIDE)
      fail("--width " + std::to_string(o->width) + " needs a canvas " +
           with_commas(canvas_side(o->width)) + " pixels wide, more than the " +
           with_commas(LXV_SURFACE_MAX_SIDE) + " pixels a side of a picture may have");
    Measure measure(c, 0);
    int line_height = measure.line_height();
    lxv_text_box line_box{
        0,        0,          static_cast<double>(o->width), static_cast<double>(line_height),
        o->width, line_height};
    Batch batch(c, line_height, [&](std::string_view) { return line_box; });
    const lexivor::Surface &canvas = batch.canvas();
    std::optional<lexivor::Font> font;
    try {
      font.emplace(lexivor::Font::superprint(canvas, c.font, c.style, c.size));
    } catch (const lexivor::SurfaceError &) {
      fail("cannot make a font for " + cli::quoted(c.font));
    }
    lexivor::SelectedFont selected(canvas, *font);
    canvas.set_text_color(color);
    canvas.set_bk_mode(LXV_TRANSPARENT);
    batch.draw([&](lxv_hdc dc, int x, int y, std::string_view line) {
      lexivor::justify_line(dc, x, y, o->width, line);
    });
  });
}

} // namespace

void add_draw_commands(CLI::App &app) {
  add_draw(app);
  add_justify(app);
}

} // namespace lxv::cli
