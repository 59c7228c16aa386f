// The device context that draws into a picture (see gdi.h): real text,
// turned with the escapement, blended into the RGB pixels.
#include "platform/posix/fonts.h"
#include "platform/posix/gdi.h"
#include "platform/posix/state_surface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

namespace lxv::platform::posix {

namespace {

// Draws text into an RGB picture it owns, using the settings kept by StateSurface. A call to
// text_out lays the string out twice, first for its width and then to place the glyphs, because
// alignment and the opaque background need the width before anything is drawn. Each glyph comes
// from render_glyph as coverage, and blit and blend mix it into the pixels in the text colour.
// mutex_ is held for a whole text_out or with_image call, and the font lock is taken inside it, so
// code needing both must keep that order.
class ImageSurface final : public StateSurface {
public:
  // The base is initialised before image_, so it reads the size and resolution before the picture
  // is moved from.
  explicit ImageSurface(Image image)
      : StateSurface(image.dpi, image.width, image.height), image_(std::move(image)) {}

  bool text_out(int16_t x, int16_t y, const char *text, int32_t count) override {
    if (!usable_text(text, count))
      return false;
    std::lock_guard lock(mutex_);
    std::shared_ptr<Font> font = font_;
    FontMetrics *m = font->metrics.get();
    if (m == nullptr || count == 0)
      return true;
    // Held until the return, because each glyph's bitmap lies in a FreeType buffer that the next
    // rendering reuses.
    auto fonts = lock_fonts();
    long width = layout(m, text, count, justification_, [](int32_t, long) {});

    // The baseline runs along the escapement, counter-clockwise; the glyphs
    // turn with it. The reference point is on the left, centre or right of
    // the text, at its top, baseline or bottom.
    double angle = font->escapement / 10.0 * std::numbers::pi / 180.0;
    // Picture rows count downwards, hence the minus: an escapement of 900 gives (0, -1), text
    // running up, with its own down pointing right.
    double ax = std::cos(angle), ay = -std::sin(angle); // along the baseline
    double dx = -ay, dy = ax;                           // down, across it
    long along = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so the masked value is compared whole.
    switch (align_ & (TA_CENTER | TA_RIGHT)) {
    case TA_RIGHT:
      along = -width;
      break;
    case TA_CENTER:
      along = -(width / 2);
      break;
    default:
      break;
    }
    // TA_BASELINE contains the bit of TA_BOTTOM and must be tested first. With ascent 15 and
    // descent 4 the baseline lies 15, 0 or -4 pixels down from the reference point.
    int down = (align_ & TA_BASELINE) == TA_BASELINE ? 0
               : (align_ & TA_BOTTOM) != 0           ? -m->descent
                                                     : m->ascent;
    double ox = x + ax * static_cast<double>(along) + dx * down;
    double oy = y + ay * static_cast<double>(along) + dy * down;

    if (bk_mode_ == OPAQUE)
      fill_cell(ox - dx * m->ascent, oy - dy * m->ascent, ax, ay, static_cast<double>(width),
                m->ascent + m->descent);

    // A generous bound on how far a glyph extends from its pen, 36 pixels at 16 to the em; glyphs
    // wholly outside are not rendered.
    double reach = 2.0 * std::max(m->x_ppem, m->y_ppem) + 4.0;
    layout(m, text, count, justification_, [&](int32_t i, long pen) {
      double px = ox + ax * static_cast<double>(pen), py = oy + ay * static_cast<double>(pen);
      if (px + reach < 0 || py + reach < 0 || px - reach > image_.width ||
          py - reach > image_.height)
        return;
      // Floor keeps the fraction in 0 to 1 left of the picture too: -0.25 becomes pixel -1 and
      // fraction 0.75.
      double fx = std::floor(px), fy = std::floor(py);
      GlyphBitmap g;
      if (render_glyph(*m, static_cast<unsigned char>(text[i]), angle, px - fx, py - fy, g))
        blit(g, static_cast<long>(fx) + g.left, static_cast<long>(fy) - g.top, text_color_);
    });
    return true;
  }

  bool with_image(const std::function<void(const Image &)> &fn) override {
    std::lock_guard lock(mutex_);
    fn(image_);
    return true;
  }

private:
  void blend(long x, long y, uint32_t color, unsigned coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || coverage == 0)
      return;
    auto *p = &image_.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image_.width) +
                           static_cast<std::size_t>(x)) *
                          3];
    for (int ch = 0; ch < 3; ++ch) {
      unsigned c = (color >> (8 * ch)) & 0xFF;
      unsigned d = p[ch];
      // Adding 127 rounds to nearest: colour 0 over 200 at coverage 100 gives 122. Coverage 255
      // gives the colour exactly.
      p[ch] = static_cast<uint8_t>((c * coverage + d * (255 - coverage) + 127) / 255);
    }
  }

  void blit(const GlyphBitmap &g, long left, long top, uint32_t color) {
    for (unsigned r = 0; r < g.rows; ++r) {
      // The pitch is a signed byte step between rows and can differ from the width; the cast keeps
      // its sign.
      const uint8_t *row = g.buffer + static_cast<std::ptrdiff_t>(r) * g.pitch;
      for (unsigned c = 0; c < g.width; ++c)
        blend(left + c, top + r, color, row[c]);
    }
  }

  // Fills the text's cell, a rectangle turned with the baseline whose
  // top-left corner is (cx, cy), in the background colour.
  void fill_cell(double cx, double cy, double ax, double ay, double w, int h) {
    double dx = -ay, dy = ax;
    double xs[] = {cx, cx + ax * w, cx + dx * h, cx + ax * w + dx * h};
    double ys[] = {cy, cy + ay * w, cy + dy * h, cy + ay * w + dy * h};
    // The corners' bounding box, cut to the picture, limits the scan; a cell wholly outside leaves
    // an empty range.
    long x0 = std::max(0L, static_cast<long>(std::floor(*std::min_element(xs, xs + 4))));
    long x1 =
        std::min<long>(image_.width, static_cast<long>(std::ceil(*std::max_element(xs, xs + 4))));
    long y0 = std::max(0L, static_cast<long>(std::floor(*std::min_element(ys, ys + 4))));
    long y1 =
        std::min<long>(image_.height, static_cast<long>(std::ceil(*std::max_element(ys, ys + 4))));
    for (long y = y0; y < y1; ++y)
      for (long x = x0; x < x1; ++x) {
        // Pixel centres are tested, with the far edges excluded: an unturned cell 5 wide at 10
        // fills columns 10 to 14.
        double px = static_cast<double>(x) + 0.5 - cx, py = static_cast<double>(y) + 0.5 - cy;
        double u = px * ax + py * ay;
        double v = px * dx + py * dy;
        if (u >= 0 && u < w && v >= 0 && v < h)
          blend(x, y, bk_color_, 255);
      }
  }

  Image image_;
};

} // namespace

std::shared_ptr<Surface> make_image_surface(int32_t width, int32_t height, int32_t dpi,
                                            uint32_t background) {
  Image image;
  image.width = width;
  image.height = height;
  image.dpi = dpi;
  image.rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (std::size_t i = 0; i < image.rgb.size(); i += 3) {
    image.rgb[i] = static_cast<uint8_t>(background & 0xFF);
    image.rgb[i + 1] = static_cast<uint8_t>((background >> 8) & 0xFF);
    image.rgb[i + 2] = static_cast<uint8_t>((background >> 16) & 0xFF);
  }
  return std::make_shared<ImageSurface>(std::move(image));
}

// The pixels must already number width x height x 3 bytes, since blend checks only against width
// and height.
std::shared_ptr<Surface> make_image_surface(Image image) {
  return std::make_shared<ImageSurface>(std::move(image));
}

} // namespace lxv::platform::posix
