// lexivor draw | justify: styled and justified text drawn into a picture.
#include "cli.h"

#include "lexivor/lexivor.hpp"

#if !defined(_WIN32)
#include "lexivor/surface.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <strings.h>
#include <vector>
#endif

namespace lxv::cli {

#if defined(_WIN32)

void add_draw_commands(CLI::App &) {}

#else

namespace {

// A colour given as #RRGGBB or as a colour name of WORDCOLOR's table.
uint32_t parse_color(const std::string &text, const char *what) {
  if (text.size() == 7 && text[0] == '#') {
    unsigned value = 0;
    auto [at, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    if (ec == std::errc() && at == text.data() + 7)
      return (value >> 16 & 0xFF) | (value & 0xFF00) | (value & 0xFF) << 16;
  }
  for (size_t i = 0; i < lxv_color_name_count(); ++i)
    if (strcasecmp(text.c_str(), lxv_color_name(i)) == 0)
      return lexivor::word_color(text);
  throw CLI::ValidationError(what, "'" + text + "' is neither #RRGGBB nor a colour name " +
                                       "(such as Black, BrightRed, DarkGray)");
}

// Two whole numbers separated by sep ("640x480", "10,20").
std::pair<int, int> parse_pair(const std::string &text, char sep, const char *what, int low) {
  auto at = text.find(sep);
  auto bad = [&] {
    return CLI::ValidationError(what, "'" + text + "' is not of the form A" + sep +
                                          "B with whole numbers from " + std::to_string(low) +
                                          " to 32767");
  };
  if (at == std::string::npos)
    throw bad();
  try {
    int a = parse_int16(std::string_view(text).substr(0, at), what);
    int b = parse_int16(std::string_view(text).substr(at + 1), what);
    if (a < low || b < low)
      throw bad();
    return {a, b};
  } catch (const CLI::ValidationError &) {
    throw bad();
  }
}

// The words of one of SUPERPRINT's keyword tables, and the same as a list
// for the help ("bold, italic, bolditalic or plain").
std::vector<std::string> words_of(int32_t table) {
  std::vector<std::string> words;
  for (size_t i = 0; const char *word = lxv_superprint_word(table, i); ++i)
    words.emplace_back(word);
  return words;
}

std::string listed(int32_t table) {
  auto words = words_of(table);
  std::string text;
  for (size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  return text;
}

[[noreturn]] void fail(const std::string &message) {
  flush_output();
  std::fprintf(stderr, "lexivor: %s\n", message.c_str());
  std::exit(1);
}

// The options both commands share.
struct Canvas {
  std::string text;
  std::string font = "Arial", style = "plain", color = "Black", background = "BrightWhite";
  int size = 12, dpi = 96;
  std::string canvas, at, output, onto;
  bool trace = false;
};

void add_canvas_options(CLI::App *cmd, Canvas &c) {
  cmd->add_option("TEXT", c.text, "The text, or - for one line of text per line of standard input")
      ->required();
  cmd->add_option("--font", c.font, "Typeface name (Arial, Times New Roman, Courier New, ...)")
      ->capture_default_str();
  cmd->add_option("--style", c.style, listed(LXV_WORDS_STYLE))
      ->check(CLI::IsMember(words_of(LXV_WORDS_STYLE), CLI::ignore_case))
      ->capture_default_str();
  cmd->add_option("--size", c.size, "Size in points")->check(CLI::Range(1, 1000))
      ->capture_default_str();
  cmd->add_option("--color", c.color, "Text colour: a colour name or #RRGGBB")
      ->capture_default_str();
  cmd->add_option("--background", c.background, "Canvas colour: a colour name or #RRGGBB")
      ->capture_default_str();
  cmd->add_option("--dpi", c.dpi, "Resolution of the canvas in dots per inch")
      ->check(CLI::Range(1, 32767))
      ->capture_default_str();
  cmd->add_option("--canvas", c.canvas, "Canvas size WxH in pixels (default: fits the text)");
  cmd->add_option("--at", c.at, "Reference point X,Y (default: the text centred on the canvas)");
  cmd->add_option("--onto", c.onto, "Draw onto this PNG picture instead of a new canvas");
  cmd->add_option("-o,--output", c.output, "Write the picture to this PNG file");
  cmd->add_flag("--trace", c.trace,
                "Print each operation on the device context, in order, one line each");
}

std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  for_each_input(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// The area a drawing covers, relative to the reference point.
struct Box {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  void add(double x, double y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
};

struct Placement {
  int width, height, x, y;
};

// The canvas size and reference point: as given, or so that the box fits
// with a margin and sits in the middle.
Placement place(const Canvas &c, const Box &box) {
  constexpr int margin = 12;
  Placement p{};
  if (!c.canvas.empty()) {
    std::tie(p.width, p.height) = parse_pair(c.canvas, 'x', "--canvas", 1);
  } else {
    p.width = std::clamp(static_cast<int>(std::ceil(box.x1 - box.x0)) + 2 * margin, 1, 32767);
    p.height = std::clamp(static_cast<int>(std::ceil(box.y1 - box.y0)) + 2 * margin, 1, 32767);
  }
  if (!c.at.empty()) {
    std::tie(p.x, p.y) = parse_pair(c.at, ',', "--at", -32768);
  } else {
    p.x = static_cast<int>(std::lround(p.width / 2.0 - (box.x0 + box.x1) / 2.0));
    p.y = static_cast<int>(std::lround(p.height / 2.0 - (box.y0 + box.y1) / 2.0));
  }
  return p;
}

// A whole number with its thousands set off by commas ("67,108,864").
std::string with_commas(long long n) {
  std::string digits = std::to_string(n);
  for (auto at = digits.size(); at > 3; at -= 3)
    digits.insert(at - 3, ",");
  return digits;
}

// Why no picture of width x height pixels can be made, in the library's
// limits.
std::string too_large(long long width, long long height) {
  std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width * height > LXV_SURFACE_MAX_PIXELS)
    return size + " is more than the " + with_commas(LXV_SURFACE_MAX_PIXELS) +
           " pixels a picture may have";
  return size + " has a side longer than the " + with_commas(LXV_SURFACE_MAX_SIDE) +
         " pixels a picture may have";
}

lexivor::Surface make_canvas(const Canvas &c, const Placement &p) {
  if (c.onto.empty() && !lexivor::picture_fits(p.width, p.height)) {
    if (!c.canvas.empty())
      throw CLI::ValidationError("--canvas", too_large(p.width, p.height));
    fail("cannot make a canvas that fits the text: " + too_large(p.width, p.height));
  }
  try {
    if (!c.onto.empty())
      return lexivor::Surface::load_png(c.onto, c.dpi);
    return lexivor::Surface::image(p.width, p.height, c.dpi,
                                   parse_color(c.background, "--background"));
  } catch (const lexivor::SurfaceError &e) {
    int32_t width = 0, height = 0;
    if (!c.onto.empty() && e.code() == LXV_E_RANGE &&
        lxv_surface_png_size(c.onto.c_str(), &width, &height) == LXV_OK)
      fail(c.onto + ": " + too_large(width, height));
    fail((c.onto.empty() ? std::string("cannot make the canvas: ") : "cannot read " + c.onto + ": ") +
         e.what());
  }
}

void check_something_to_do(const Canvas &c) {
  if (c.output.empty() && !c.trace)
    throw CLI::ValidationError("nothing to do: give -o FILE to write a picture, or --trace");
}

// Runs draw on the canvas, or on a tracing device context over it, then
// prints the trace and writes the picture as asked.
template <typename F> void run_on(const Canvas &c, const lexivor::Surface &canvas, F &&draw) {
  if (c.trace) {
    auto trace = lexivor::Surface::trace(canvas);
    draw(trace.hdc());
    std::string text = trace.trace_text();
    print_text(text);
  } else {
    draw(canvas.hdc());
  }
  if (!c.output.empty()) {
    try {
      canvas.save_png(c.output);
    } catch (const lexivor::SurfaceError &e) {
      fail("cannot write " + c.output + ": " + e.what());
    }
  }
}

// Where the lines go when each is drawn one line height below the one
// before: the height of SUPERPRINT's font, and the area all of them cover,
// measured on a scratch device context at the canvas's resolution.
struct Layout {
  Box box;
  int line_height = 0;
};

Layout lay_out(const Canvas &c, const std::vector<std::string> &lines, const std::string &effect,
               const std::string &align, int rotation) {
  auto scratch = lexivor::Surface::image(1, 1, c.dpi);
  std::optional<lexivor::Font> font;
  try {
    font.emplace(lexivor::Font::superprint(scratch, c.font, c.style, c.size, rotation));
  } catch (const lexivor::SurfaceError &) {
  }
  auto box_of = [&](const std::string &line, int y) {
    lxv_text_box box{};
    lxv_superprint_box(scratch.hdc(), font ? font->handle() : 0, 0, y, line.c_str(),
                       effect.c_str(), align.c_str(), static_cast<int16_t>(rotation), &box);
    return box;
  };
  Layout layout;
  for (const auto &line : lines)
    layout.line_height = std::max(layout.line_height, box_of(line, 0).height);
  for (size_t i = 0; i < lines.size(); ++i) {
    auto box = box_of(lines[i], static_cast<int>(i) * layout.line_height);
    layout.box.add(box.left, box.top);
    layout.box.add(box.right, box.bottom);
  }
  if (lines.empty())
    layout.box.add(0, 0);
  return layout;
}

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
    auto lines = lines_of(c.text);
    Layout layout = lay_out(c, lines, o->effect, o->align, o->rotation);
    int line_height = layout.line_height;
    Placement p = place(c, layout.box);
    auto canvas = make_canvas(c, p);
    lexivor::TextStyle style{c.font, c.style, o->effect, o->align, c.size, color, shadow,
                             o->rotation};
    run_on(c, canvas, [&](lxv_hdc dc) {
      for (size_t i = 0; i < lines.size(); ++i)
        lexivor::superprint(dc, p.x, p.y + static_cast<int>(i) * line_height, lines[i], style);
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
    auto lines = lines_of(c.text);
    int line_height = lay_out(c, lines, "plain", "left", 0).line_height;
    Box box;
    box.add(0, 0);
    box.add(o->width, static_cast<double>(line_height) * static_cast<double>(lines.size()));
    Placement p = place(c, box);
    auto canvas = make_canvas(c, p);
    std::optional<lexivor::Font> font;
    try {
      font.emplace(lexivor::Font::superprint(canvas, c.font, c.style, c.size));
    } catch (const lexivor::SurfaceError &) {
      fail("cannot make a font for " + cli::quoted(c.font));
    }
    lexivor::SelectedFont selected(canvas, *font);
    canvas.set_text_color(color);
    canvas.set_bk_mode(LXV_TRANSPARENT);
    run_on(c, canvas, [&](lxv_hdc dc) {
      for (size_t i = 0; i < lines.size(); ++i)
        lexivor::justify_line(dc, p.x, p.y + static_cast<int>(i) * line_height, o->width,
                              lines[i]);
    });
  });
}

} // namespace

void add_draw_commands(CLI::App &app) {
  add_draw(app);
  add_justify(app);
}

#endif

} // namespace lxv::cli
