// The pieces of lexivor draw and justify: their shared options, the canvas,
// its limits, and the drawing of many lines one at a time.
#ifndef LXV_TOOLS_DRAW_H
#define LXV_TOOLS_DRAW_H

#include "cli.h"

#include "lexivor/lexivor.hpp"
#include "lexivor/surface.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lxv::cli::draw {

// The options both commands share.
struct Canvas {
  std::string text;
  std::string font = "Arial", style = "plain", color = "Black", background = "BrightWhite";
  int size = 12, dpi = 96;
  std::string canvas, at, output, onto;
  bool trace = false;
};

void add_canvas_options(CLI::App *cmd, Canvas &c);

// A colour given as #RRGGBB or as a colour name of WORDCOLOR's table.
uint32_t parse_color(const std::string &text, const char *what);

// The words of one of SUPERPRINT's keyword tables, and the same as a list
// for the help ("bold, italic, bolditalic or plain").
std::vector<std::string> words_of(int32_t table);
std::string listed(int32_t table);

// "lexivor: MESSAGE" on standard error after the output so far, exit 1.
[[noreturn]] void fail(const std::string &message);

// A usage error when neither -o nor --trace was given.
void check_something_to_do(const Canvas &c);

struct Placement {
  int width, height, x, y;
};

// Room left round the text on a canvas made to fit it.
constexpr int margin = 12;

// The canvas size and reference point: as given, or so that the box fits
// with a margin and sits in the middle.
Placement place(const Canvas &c, const lxv_text_box &box);

// The canvas of the options (--onto's picture, or a new one of p's size),
// or the end of the run saying why there is none.
lexivor::Surface make_canvas(const Canvas &c, const Placement &p);

// Why no picture of width x height pixels can be made, in the library's
// limits.
std::string too_large(long long width, long long height);

// The pixels a canvas needs for size pixels of text and its margins.
long long canvas_side(double size);

// The area all the lines cover, each one line height below the one before,
// and the lines that need the widest and the tallest canvas, to name them
// when no picture can hold the text.
struct Extent {
  struct Line {
    std::size_t number = 0, length = 0;
    double size = 0;
  };
  lxv_text_box box = LXV_TEXT_BOX_EMPTY; // relative to the first reference point
  std::size_t lines = 0;
  Line widest, tallest;

  // One more line, of length characters, whose area is b moved down.
  void add(const lxv_text_box &b, double down, std::size_t length);
};

// Fails before anything is drawn when no picture can hold the text on a
// canvas made to fit it, naming the limit and what the text asked for.
void check_fits(const Canvas &c, const Extent &e, int line_height);

class KeptLines;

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

  Batch(const Canvas &c, int line_height, const BoxOf &box_of);
  Batch(const Batch &) = delete;
  Batch &operator=(const Batch &) = delete;
  ~Batch();

  const lexivor::Surface &canvas() const { return *canvas_; }

  // Draws every line with draw(dc, x, y, line), then writes the picture.
  void draw(const std::function<void(lxv_hdc, int, int, std::string_view)> &draw_one);

private:
  void start(const lxv_text_box &box);

  const Canvas &c_;
  int line_height_;
  bool fixed_;
  Placement p_{};
  std::unique_ptr<KeptLines> kept_;
  std::optional<lexivor::Surface> canvas_;
};

} // namespace lxv::cli::draw

#endif
