// The options draw and justify share, their colours, and the canvas.
#include "draw.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace lxv::cli::draw {

namespace {

// Two whole numbers separated by sep ("640x480", "10,20").
std::pair<int, int> parse_pair(const std::string &text, char sep, const char *what, int low) {
  // Splits at the first separator; any later one stays in the second part, for parse_int16 to
  // judge.
  auto at = text.find(sep);
  auto bad = [&] {
    return CLI::ValidationError(what, "'" + text + "' is not of the form A" + sep +
                                          "B with whole numbers from " + std::to_string(low) +
                                          " to 32767");
  };
  if (at == std::string::npos)
    throw bad();
  // An error of parse_int16 is replaced by the message of bad(), so that every wrong pair is
  // answered with the form expected.
  try {
    int a = parse_int16(std::string_view(text).substr(0, at), what);
    int b = parse_int16(std::string_view(text).substr(at + 1), what);
    // low is 1 for --canvas, which refuses 0x480, and -32768 for --at, whose point may lie off the
    // canvas.
    if (a < low || b < low)
      throw bad();
    return {a, b};
  } catch (const CLI::ValidationError &) {
    throw bad();
  }
}

} // namespace

uint32_t parse_color(const std::string &text, const char *what) {
  if (text.size() == 7 && text[0] == '#') {
    unsigned value = 0;
    auto [at, ec] = std::from_chars(text.data() + 1, text.data() + 7, value, 16);
    // All six digits must have been read: #12G456 stops at the G and goes on to the name lookup.
    // The result holds red in the lowest byte, so #FF8000 becomes 0x0080FF.
    if (ec == std::errc() && at == text.data() + 7)
      return (value >> 16 & 0xFF) | (value & 0xFF00) | (value & 0xFF) << 16;
  }
  if (lexivor::is_color_name(text))
    return lexivor::word_color(text);
  throw CLI::ValidationError(what, "'" + text + "' is neither #RRGGBB nor a colour name " +
                                       "(such as Black, BrightRed, DarkGray)");
}

std::vector<std::string> words_of(int32_t table) {
  std::vector<std::string> words;
  // The table has no count; a null word marks its end.
  for (size_t i = 0; const char *word = lxv_superprint_word(table, i); ++i)
    words.emplace_back(word);
  return words;
}

std::string listed(int32_t table) {
  auto words = words_of(table);
  std::string text;
  // The first word is tested for before the last, so a list of one word gets no "or" in front.
  for (size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
  return text;
}

void fail(const std::string &message) {
  // Flushed first so that the message comes after the output it follows. std::exit runs no
  // destructors of local objects, so a caller must remove its temporary files before calling this.
  flush_output();
  std::fprintf(stderr, "lexivor: %s\n", message.c_str());
  std::exit(1);
}

// The options are bound to the fields of c, which must outlive the parsing. The defaults shown in
// the help are the values c holds at this moment.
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
  // This option and the next two have no default text: an empty string is how place(),
  // make_canvas() and Batch tell that one was not given.
  cmd->add_option("--canvas", c.canvas, "Canvas size WxH in pixels (default: fits the text)");
  cmd->add_option("--at", c.at, "Reference point X,Y (default: the text centred on the canvas)");
  cmd->add_option("--onto", c.onto, "Draw onto this PNG picture instead of a new canvas");
  cmd->add_option("-o,--output", c.output,
                  "Write the picture to this PNG file (-: to standard output)");
  cmd->add_flag("--trace", c.trace,
                "Print each operation on the device context, in order, one line each");
}

Placement place(const Canvas &c, const lxv_text_box &box) {
  Placement p{};
  if (!c.canvas.empty()) {
    std::tie(p.width, p.height) = parse_pair(c.canvas, 'x', "--canvas", 1);
  } else {
    // The clamp matters for --trace without a picture, where Batch skips check_fits() and the text
    // may be larger than any canvas.
    p.width = std::clamp(static_cast<int>(std::ceil(box.right - box.left)) + 2 * margin, 1, 32767);
    p.height = std::clamp(static_cast<int>(std::ceil(box.bottom - box.top)) + 2 * margin, 1, 32767);
  }
  if (!c.at.empty()) {
    std::tie(p.x, p.y) = parse_pair(c.at, ',', "--at", -32768);
  } else {
    // Puts the middle of the box on the middle of the canvas. A box from -10 to 90 on a canvas 124
    // wide gives 62 - 40 = 22, so the text covers 12 to 112, a margin on either side.
    p.x = static_cast<int>(std::lround(p.width / 2.0 - (box.left + box.right) / 2.0));
    p.y = static_cast<int>(std::lround(p.height / 2.0 - (box.top + box.bottom) / 2.0));
  }
  return p;
}

lexivor::Surface make_canvas(const Canvas &c, const Placement &p) {
  // With --onto the size in p is not used, since the picture brings its own.
  if (c.onto.empty() && !lexivor::picture_fits(p.width, p.height)) {
    // A size the user typed is a usage error of --canvas; one worked out from the text ends the
    // run through fail().
    if (!c.canvas.empty())
      throw CLI::ValidationError("--canvas", too_large(p.width, p.height));
    fail("cannot make a canvas that fits the text: " + too_large(p.width, p.height));
  }
  try {
    if (!c.onto.empty())
      return lexivor::Surface::load_png(c.onto, c.dpi);
    // --background is parsed only here, so it goes unread with --onto. A wrong colour throws a
    // ValidationError, which the handler below lets through to the caller.
    return lexivor::Surface::image(p.width, p.height, c.dpi,
                                   parse_color(c.background, "--background"));
  } catch (const lexivor::SurfaceError &e) {
    int32_t width = 0, height = 0;
    // The size is read from the file again to name it in the message; if that fails too, the
    // general message below is used.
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
  // The operations are printed while drawing and the picture after it, so both would end up in one
  // stream.
  if (c.output == "-" && c.trace)
    throw CLI::ValidationError("-o - and --trace would both write to standard output");
  if (c.output == "-" && ::isatty(1) == 1)
    throw CLI::ValidationError("-o - writes a PNG picture, not to a terminal: send standard "
                               "output to a file or a program");
}

} // namespace lxv::cli::draw
