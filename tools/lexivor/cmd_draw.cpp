// lexivor draw | justify: styled and justified text drawn into a picture.
#include "cli.h"

#include "lexivor/lexivor.hpp"

#if !defined(_WIN32)
#include "lexivor/surface.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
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
  cmd->add_option("--size", c.size, "Size in points")
      ->check(CLI::Range(1, 1000))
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

// Room left round the text on a canvas made to fit it.
constexpr int margin = 12;

// The canvas size and reference point: as given, or so that the box fits
// with a margin and sits in the middle.
Placement place(const Canvas &c, const Box &box) {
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
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-')
      out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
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
    fail((c.onto.empty() ? std::string("cannot make the canvas: ")
                         : "cannot read " + c.onto + ": ") +
         e.reason());
  }
}

void check_something_to_do(const Canvas &c) {
  if (c.output.empty() && !c.trace)
    throw CLI::ValidationError("nothing to do: give -o FILE to write a picture, or --trace");
}

// The lines of standard input kept to be drawn once all of them have been
// measured: in memory, or in a temporary file, so that any number of lines
// takes the same memory. Lines of standard input hold no line feed, so one
// ends each.
class KeptLines {
public:
  explicit KeptLines(bool in_file) {
    if (in_file && (file_ = std::tmpfile()) == nullptr)
      fail(std::string("cannot keep the lines in a temporary file: ") + std::strerror(errno));
  }
  KeptLines(const KeptLines &) = delete;
  KeptLines &operator=(const KeptLines &) = delete;
  ~KeptLines() {
    if (file_ != nullptr)
      std::fclose(file_);
  }

  void add(std::string_view line) {
    if (file_ == nullptr) {
      bytes_.append(line);
      bytes_ += '\n';
    } else if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
               std::fputc('\n', file_) == EOF) {
      cannot_keep();
    }
  }

  void for_each(const std::function<void(std::string_view)> &fn) {
    if (file_ == nullptr) {
      for (std::size_t at = 0, end; at < bytes_.size(); at = end + 1) {
        end = bytes_.find('\n', at);
        fn(std::string_view(bytes_).substr(at, end - at));
      }
      return;
    }
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)
      cannot_keep();
    char *buffer = nullptr;
    std::size_t room = 0;
    for (ssize_t got; (got = ::getline(&buffer, &room, file_)) > 0;)
      fn(std::string_view(buffer, static_cast<std::size_t>(got) - 1));
    bool failed = std::ferror(file_) != 0;
    std::free(buffer);
    if (failed)
      cannot_keep();
  }

private:
  [[noreturn]] static void cannot_keep() {
    fail(std::string("cannot keep the lines in a temporary file: ") + std::strerror(errno));
  }
  std::string bytes_;
  std::FILE *file_ = nullptr;
};

// The area all the lines cover, each one line height below the one before,
// and the lines that need the widest and the tallest canvas, to name them
// when no picture can hold the text.
struct Extent {
  struct Line {
    std::size_t number = 0, length = 0;
    double size = 0;
  };
  Box box;
  std::size_t lines = 0;
  Line widest, tallest;

  void add(const lxv_text_box &b, double down, std::size_t length) {
    ++lines;
    box.add(b.left, b.top + down);
    box.add(b.right, b.bottom + down);
    if (b.right - b.left > widest.size)
      widest = {lines, length, b.right - b.left};
    if (b.bottom - b.top > tallest.size)
      tallest = {lines, length, b.bottom - b.top};
  }
};

// The pixels a canvas needs for size pixels of text and its margins.
long long canvas_side(double size) { return static_cast<long long>(std::ceil(size)) + 2 * margin; }

// Fails before anything is drawn when no picture can hold the text on a
// canvas made to fit it, naming the limit and what the text asked for.
void check_fits(const Canvas &c, const Extent &e, int line_height) {
  constexpr long long side = LXV_SURFACE_MAX_SIDE;
  long long width = canvas_side(e.box.x1 - e.box.x0), height = canvas_side(e.box.y1 - e.box.y0);
  if (lexivor::picture_fits(static_cast<int>(std::min(width, side + 1)),
                            static_cast<int>(std::min(height, side + 1))))
    return;
  std::string beyond =
      ", more than the " + with_commas(side) + " pixels a side of a picture may have";
  auto line = [&](const Extent::Line &l) {
    return (c.text == "-" ? "line " + with_commas(static_cast<long long>(l.number)) : "the text") +
           " (" + with_commas(static_cast<long long>(l.length)) + " characters)";
  };
  // Text extents are measured in 16 bits, so a wider text shows as the
  // largest.
  auto pixels = [](double size) {
    return (size >= 65535 ? "over " : "") + with_commas(canvas_side(size));
  };
  std::string why;
  if (canvas_side(e.widest.size) > side) {
    why = line(e.widest) + " needs a canvas " + pixels(e.widest.size) + " pixels wide" + beyond;
  } else if (width > side) {
    why = "the text needs a canvas " + with_commas(width) + " pixels wide" + beyond;
  } else if (canvas_side(e.tallest.size) > side) {
    why = line(e.tallest) + " needs a canvas " + pixels(e.tallest.size) + " pixels high" + beyond;
  } else if (height > side) {
    // The height the lines take beyond one line height each stays the same
    // for fewer lines.
    double rest = e.box.y1 - e.box.y0 - static_cast<double>(e.lines) * line_height;
    auto fit = static_cast<long long>(
        std::floor((static_cast<double>(side - 2 * margin) - rest) / line_height));
    why = with_commas(static_cast<long long>(e.lines)) + " lines of " +
          std::to_string(line_height) + " pixels need a canvas " + with_commas(height) +
          " pixels high" + beyond + " (" + with_commas(std::max(fit, 0LL)) + " lines fit)";
  } else {
    why = "the text needs a canvas of " + too_large(width, height);
  }
  fail(why + " (with --canvas WxH the text is drawn on a canvas of that size, and what falls "
             "outside it is cut off)");
}

// Hands fn each line of TEXT with its index from 0. A NUL byte ends the
// text that SUPERPRINT and JUSTIFYLINE draw, so a line that holds one fails
// the command rather than being drawn in part.
void each_line(const std::string &text,
               const std::function<void(std::size_t, std::string_view)> &fn) {
  std::size_t index = 0;
  for_each_input(text, [&](std::string_view line) {
    if (line.find('\0') != std::string_view::npos)
      fail("line " + with_commas(static_cast<long long>(index + 1)) +
           " holds a NUL byte, which ends a text to draw (is the input a binary file?)");
    fn(index++, line);
  });
}

// Draws the lines of TEXT one line height apart, each on its own, so that
// however many lines there are the memory stays that of one line:
// - on a canvas of a given size (--canvas or --onto) at a given point, each
//   line as it is read;
// - on a canvas of a given size without a point, once all lines have been
//   measured (they wait in a temporary file) and their area centred;
// - otherwise on a canvas made to fit all the lines (which wait in memory),
//   refused before anything is drawn when no picture can be that large.
// With --trace the operations of each line are printed after it is drawn
// and then forgotten.
class Batch {
public:
  // box_of(line) is the area a line drawn at (0, 0) covers.
  using BoxOf = std::function<lxv_text_box(std::string_view)>;

  Batch(const Canvas &c, int line_height, const BoxOf &box_of)
      : c_(c), line_height_(line_height), fixed_(!c.canvas.empty() || !c.onto.empty()) {
    if (fixed_ && !c.at.empty()) {
      Box point;
      point.add(0, 0);
      start(point);
      return;
    }
    Extent extent;
    bool from_input = c.text == "-";
    if (from_input)
      kept_.emplace(fixed_);
    each_line(c.text, [&](std::size_t i, std::string_view line) {
      extent.add(box_of(line), static_cast<double>(i) * line_height, line.size());
      if (from_input)
        kept_->add(line);
    });
    if (extent.lines == 0)
      extent.box.add(0, 0);
    if (!fixed_)
      check_fits(c, extent, line_height);
    start(extent.box);
  }

  const lexivor::Surface &canvas() const { return *canvas_; }

  // Draws every line with draw(dc, x, y, line), then writes the picture.
  void draw(const std::function<void(lxv_hdc, int, int, std::string_view)> &draw_one) {
    std::optional<lexivor::Surface> trace;
    if (c_.trace)
      trace.emplace(lexivor::Surface::trace(*canvas_));
    auto one = [&](std::size_t i, std::string_view line) {
      long long y = p_.y + static_cast<long long>(i) * line_height_;
      draw_one(trace ? trace->hdc() : canvas_->hdc(), p_.x,
               static_cast<int>(std::clamp<long long>(y, INT16_MIN, INT16_MAX)), line);
      if (trace) {
        print_text(trace->trace_text());
        trace->clear_trace();
      }
    };
    if (!kept_) {
      each_line(c_.text, one);
    } else {
      std::size_t i = 0;
      kept_->for_each([&](std::string_view line) { one(i++, line); });
    }
    trace.reset();
    if (!c_.output.empty()) {
      try {
        canvas_->save_png(c_.output);
      } catch (const lexivor::SurfaceError &e) {
        fail("cannot write " + c_.output + ": " + e.reason());
      }
    }
  }

private:
  void start(const Box &box) {
    p_ = place(c_, box);
    canvas_.emplace(make_canvas(c_, p_));
  }

  const Canvas &c_;
  int line_height_;
  bool fixed_;
  Placement p_{};
  std::optional<KeptLines> kept_;
  std::optional<lexivor::Surface> canvas_;
};

// SUPERPRINT's font for the options on a scratch device context at the
// canvas's resolution, to measure lines with before they are drawn.
class Measure {
public:
  Measure(const Canvas &c, int rotation) : scratch_(lexivor::Surface::image(1, 1, c.dpi)) {
    try {
      font_.emplace(lexivor::Font::superprint(scratch_, c.font, c.style, c.size, rotation));
    } catch (const lexivor::SurfaceError &) {
    }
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
    if (c.canvas.empty() && c.onto.empty() && canvas_side(o->width) > LXV_SURFACE_MAX_SIDE)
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

#endif

} // namespace lxv::cli
