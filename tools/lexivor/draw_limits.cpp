// The limits of a picture, in the words of the messages that name them.
#include "draw.h"

#include <cmath>

namespace lxv::cli {

// Counts digits from the right, so a comma goes in wherever a multiple of three digits is still to
// come: 1234567 gives 1,234,567. The test for a minus sign keeps -123456 from becoming -,123,456.
std::string with_commas(long long n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0 && digits[i - 1] != '-')
      out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

namespace draw {

// Expects a size already found too large: the number of pixels is tested first, and whatever
// passes that is put down to a side without a further test.
std::string too_large(long long width, long long height) {
  std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width * height > LXV_SURFACE_MAX_PIXELS)
    return size + " is more than the " + with_commas(LXV_SURFACE_MAX_PIXELS) +
           " pixels a picture may have";
  return size + " has a side longer than the " + with_commas(LXV_SURFACE_MAX_SIDE) +
         " pixels a picture may have";
}

// The fraction is rounded up before both margins are added, so 100.2 pixels of text take 101 + 24
// = 125.
long long canvas_side(double size) { return static_cast<long long>(std::ceil(size)) + 2 * margin; }

void Extent::add(const lxv_text_box &b, double down, std::size_t length) {
  // Counted before the line is recorded below, so the first line is number 1.
  ++lines;
  lxv_text_box_take(&box, b.left, b.top + down);
  lxv_text_box_take(&box, b.right, b.bottom + down);
  // Each line's own width counts here, not its place in the box: lines from -50 to 50 and from 0
  // to 100 are both 100 wide while the box is 150. Of equal lines the first is kept.
  if (b.right - b.left > widest.size)
    widest = {lines, length, b.right - b.left};
  if (b.bottom - b.top > tallest.size)
    tallest = {lines, length, b.bottom - b.top};
}

void check_fits(const Canvas &c, const Extent &e, int line_height) {
  constexpr long long side = LXV_SURFACE_MAX_SIDE;
  long long width = canvas_side(e.box.right - e.box.left),
            height = canvas_side(e.box.bottom - e.box.top);
  // Cut to one pixel beyond the limit, so that a huge size cannot wrap round in int and seem to
  // fit.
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
  // A single line that is too large by itself is named before the sum of the lines is blamed, and
  // width comes before height.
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
    double rest = e.box.bottom - e.box.top - static_cast<double>(e.lines) * line_height;
    auto fit = static_cast<long long>(
        std::floor((static_cast<double>(side - 2 * margin) - rest) / line_height));
    why = with_commas(static_cast<long long>(e.lines)) + " lines of " +
          std::to_string(line_height) + " pixels need a canvas " + with_commas(height) +
          " pixels high" + beyond + " (" + with_commas(std::max(fit, 0LL)) + " lines fit)";
  } else {
    // Neither side is over the limit here, which leaves the number of pixels to name.
    why = "the text needs a canvas of " + too_large(width, height);
  }
  fail(why + " (with --canvas WxH the text is drawn on a canvas of that size, and what falls "
             "outside it is cut off)");
}

} // namespace draw

} // namespace lxv::cli
