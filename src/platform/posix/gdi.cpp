// The graphics device interface of the POSIX build (see gdi.h): the handle
// table, the device-context surfaces and the operations of platform.h.
#include "platform/posix/gdi.h"

#include "platform/posix/fonts.h"
#include "platform/posix/recycled.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <numbers>
#include <thread>
#include <utility>

namespace lxv::platform::posix {

namespace {

// ---- The handle table ----------------------------------------------------------

// One table of 16-bit handle values for device contexts and fonts. Freed
// values are handed out again only after every other free value, so that a
// stale handle does not soon name a new object.
struct HandleTable {
  struct Entry {
    std::shared_ptr<Surface> surface;
    std::shared_ptr<Font> font;
  };
  std::mutex mutex;
  std::vector<Entry> entries = std::vector<Entry>(65536);
  std::size_t cursor = 0;
  std::size_t live = 0;
  Hfont stock_font = 0;

  // A free value, or 0 when all 65,535 are in use. Under the mutex.
  std::size_t take() {
    for (std::size_t tries = 0; tries < 65535; ++tries) {
      cursor = cursor % 65535 + 1;
      if (!entries[cursor].surface && !entries[cursor].font)
        return cursor;
    }
    return 0;
  }
};

HandleTable &table() {
  static auto *t = new HandleTable; // lives as long as the process
  return *t;
}

std::shared_ptr<Font> find_font(Hfont handle) {
  if (handle == 0 || handle > 65535)
    return nullptr;
  auto &t = table();
  std::lock_guard lock(t.mutex);
  return t.entries[handle].font;
}

Hfont add_font(std::shared_ptr<Font> font) {
  auto &t = table();
  std::lock_guard lock(t.mutex);
  std::size_t h = t.take();
  if (h == 0)
    return 0;
  font->handle = h;
  t.entries[h].font = std::move(font);
  ++t.live;
  return h;
}

// Storage for fonts, with their share counts, in recycled memory.
template <typename T> struct FontStorage {
  using value_type = T;
  FontStorage() = default;
  template <typename U> FontStorage(const FontStorage<U> &) {}
  template <typename U> bool operator==(const FontStorage<U> &) const { return true; }
  T *allocate(std::size_t n) {
    if (void *p = recycled_alloc(n * sizeof(T)))
      return static_cast<T *>(p);
    throw std::bad_alloc();
  }
  void deallocate(T *p, std::size_t) { recycled_free(p); }
};

// A new Font in storage that fonts freed before are recycled into, so that
// making a font asks the C library for memory only while more fonts are
// alive than ever before.
std::shared_ptr<Font> make_font() { return std::allocate_shared<Font>(FontStorage<Font>{}); }

// The font every new device context starts with: the default sans face at
// 12 points on a 96 dots-per-inch display. A stock object: deleting it does
// nothing.
std::shared_ptr<Font> stock_font() {
  static std::shared_ptr<Font> font = [] {
    auto f = make_font();
    f->height = -16;
    f->weight = 400;
    f->metrics = realise_font("", f->height, 0, f->weight, false);
    auto &t = table();
    std::lock_guard lock(t.mutex);
    std::size_t h = t.take();
    f->handle = h;
    t.entries[h].font = f;
    t.stock_font = h;
    return f;
  }();
  return font;
}

// ---- Text in a trace -------------------------------------------------------------

std::string quoted(const char *text, int32_t count) {
  std::string out = "\"";
  for (int32_t i = 0; text != nullptr && i < count; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out + "\"";
}

std::string color_text(uint32_t c) {
  char s[16];
  std::snprintf(s, sizeof s, "0x%08X", c);
  return s;
}

template <typename... T> std::string line_of(const char *name, const T &...parts) {
  std::string s = name;
  s += '(';
  bool first = true;
  ((s += (first ? "" : ", "), s += parts, first = false), ...);
  return s + ')';
}

std::string num(long long n) { return std::to_string(n); }

// The tracing surfaces open in each thread, which record the object
// operations that name no device context.
class TraceSurface;
struct TraceRegistry {
  std::mutex mutex;
  std::vector<std::pair<std::thread::id, TraceSurface *>> open;
};
TraceRegistry &registry() {
  static auto *r = new TraceRegistry;
  return *r;
}
// Records the line that make_line() gives on every tracing surface the
// calling thread has open; the line is made only when there is one.
template <typename F> void record_object_operation(F &&make_line);

// ---- Laying text out --------------------------------------------------------------

// How the justification spreads extra units over the break characters
// (space and tab) of a text: every break gets the quotient, and the first
// breaks one unit more each until the remainder is used up.
struct Justification {
  int16_t extra = 0, breaks = 0;
  int per_break(long k) const {
    if (extra == 0 || breaks <= 0)
      return 0;
    int q = extra / breaks, r = extra % breaks;
    int sign = extra < 0 ? -1 : 1;
    return q + (k < std::abs(r) ? sign : 0);
  }
};

bool is_break(unsigned char c) { return c == 0x20 || c == 0x09; }

// The width of text as drawn, calling at(i, pen) with the pen position of
// each byte before it. Under lock_fonts.
template <typename F>
long layout(FontMetrics *m, const char *text, int32_t count, const Justification &j, F &&at) {
  long pen = 0, k = 0;
  for (int32_t i = 0; m != nullptr && i < count; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    at(i, pen);
    pen += advance_of(*m, c);
    if (is_break(c))
      pen += j.per_break(k++);
  }
  return pen;
}

bool usable_text(const char *text, int32_t count) { return count == 0 || (text && count > 0); }

// ---- A device context that measures and keeps settings ------------------------------

class StateSurface : public Surface {
public:
  explicit StateSurface(int32_t dpi, int32_t width = 0, int32_t height = 0)
      : font_(stock_font()), dpi_(dpi), width_(width), height_(height) {}

  int16_t get_device_caps(int16_t index) override {
    switch (index) {
    case 88: // LOGPIXELSX
    case LOGPIXELSY:
      return static_cast<int16_t>(dpi_);
    case 8: // HORZRES
      return static_cast<int16_t>(width_);
    case 10: // VERTRES
      return static_cast<int16_t>(height_);
    case 12: // BITSPIXEL
      return 24;
    case 14: // PLANES
      return 1;
    default:
      return 0;
    }
  }

  Hfont select_font(Hfont, const std::shared_ptr<Font> &font) override {
    if (!font)
      return 0;
    std::lock_guard lock(mutex_);
    return std::exchange(font_, font)->handle;
  }

  uint16_t set_text_align(uint16_t flags) override {
    std::lock_guard lock(mutex_);
    return std::exchange(align_, flags);
  }

  uint32_t get_text_color() override {
    std::lock_guard lock(mutex_);
    return text_color_;
  }

  uint32_t set_text_color(uint32_t color) override {
    std::lock_guard lock(mutex_);
    return std::exchange(text_color_, color & 0x00FFFFFF);
  }

  int16_t set_bk_mode(int16_t mode) override {
    if (mode != TRANSPARENT && mode != OPAQUE)
      return 0;
    std::lock_guard lock(mutex_);
    return std::exchange(bk_mode_, mode);
  }

  bool text_out(int16_t, int16_t, const char *text, int32_t count) override {
    return usable_text(text, count);
  }

  uint32_t get_text_extent(const char *text, int32_t count) override {
    if (!usable_text(text, count))
      return 0;
    std::lock_guard lock(mutex_);
    FontMetrics *m = font_->metrics.get();
    if (m == nullptr)
      return 0;
    auto fonts = lock_fonts();
    long width = layout(m, text, count, justification_, [](int32_t, long) {});
    auto w = static_cast<uint32_t>(std::clamp<long>(width, 0, 65535));
    auto h = static_cast<uint32_t>(std::clamp(m->ascent + m->descent, 0, 65535));
    return (h << 16) | w;
  }

  bool set_text_justification(int16_t extra, int16_t breaks) override {
    std::lock_guard lock(mutex_);
    justification_ = breaks == 0 ? Justification{} : Justification{extra, breaks};
    return true;
  }

  State state() override {
    std::lock_guard lock(mutex_);
    return {font_->handle, align_, text_color_, bk_mode_, justification_.extra,
            justification_.breaks};
  }

protected:
  std::mutex mutex_;
  std::shared_ptr<Font> font_;
  uint16_t align_ = TA_LEFT | TA_TOP;
  uint32_t text_color_ = 0x000000;
  uint32_t bk_color_ = 0xFFFFFF;
  int16_t bk_mode_ = OPAQUE;
  Justification justification_;
  int32_t dpi_, width_, height_;
};

// ---- A device context that draws into a picture -----------------------------------

class ImageSurface final : public StateSurface {
public:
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
    auto fonts = lock_fonts();
    long width = layout(m, text, count, justification_, [](int32_t, long) {});

    // The baseline runs along the escapement, counter-clockwise; the glyphs
    // turn with it. The reference point is on the left, centre or right of
    // the text, at its top, baseline or bottom.
    double angle = font->escapement / 10.0 * std::numbers::pi / 180.0;
    double ax = std::cos(angle), ay = -std::sin(angle); // along the baseline
    double dx = -ay, dy = ax;                           // down, across it
    long along = 0;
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
    int down = (align_ & TA_BASELINE) == TA_BASELINE ? 0
               : (align_ & TA_BOTTOM) != 0           ? -m->descent
                                                     : m->ascent;
    double ox = x + ax * static_cast<double>(along) + dx * down;
    double oy = y + ay * static_cast<double>(along) + dy * down;

    if (bk_mode_ == OPAQUE)
      fill_cell(ox - dx * m->ascent, oy - dy * m->ascent, ax, ay, static_cast<double>(width),
                m->ascent + m->descent);

    double reach = 2.0 * std::max(m->x_ppem, m->y_ppem) + 4.0;
    layout(m, text, count, justification_, [&](int32_t i, long pen) {
      double px = ox + ax * static_cast<double>(pen), py = oy + ay * static_cast<double>(pen);
      if (px + reach < 0 || py + reach < 0 || px - reach > image_.width ||
          py - reach > image_.height)
        return;
      double fx = std::floor(px), fy = std::floor(py);
      GlyphBitmap g;
      if (render_glyph(*m, static_cast<unsigned char>(text[i]), angle, px - fx, py - fy, g))
        blit(g, static_cast<long>(fx) + g.left, static_cast<long>(fy) - g.top, text_color_);
    });
    return true;
  }

  bool with_image(const std::function<void(const Image &)> &fn) {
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
      p[ch] = static_cast<uint8_t>((c * coverage + d * (255 - coverage) + 127) / 255);
    }
  }

  void blit(const GlyphBitmap &g, long left, long top, uint32_t color) {
    for (unsigned r = 0; r < g.rows; ++r) {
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
    long x0 = std::max(0L, static_cast<long>(std::floor(*std::min_element(xs, xs + 4))));
    long x1 = std::min<long>(image_.width, static_cast<long>(std::ceil(*std::max_element(xs, xs + 4))));
    long y0 = std::max(0L, static_cast<long>(std::floor(*std::min_element(ys, ys + 4))));
    long y1 = std::min<long>(image_.height, static_cast<long>(std::ceil(*std::max_element(ys, ys + 4))));
    for (long y = y0; y < y1; ++y)
      for (long x = x0; x < x1; ++x) {
        double px = static_cast<double>(x) + 0.5 - cx, py = static_cast<double>(y) + 0.5 - cy;
        double u = px * ax + py * ay;
        double v = px * dx + py * dy;
        if (u >= 0 && u < w && v >= 0 && v < h)
          blend(x, y, bk_color_, 255);
      }
  }

  Image image_;
};

// ---- A device context that records ------------------------------------------------

class TraceSurface final : public Surface {
public:
  explicit TraceSurface(std::shared_ptr<Surface> inner) : inner_(std::move(inner)) {
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    r.open.emplace_back(std::this_thread::get_id(), this);
  }
  ~TraceSurface() override {
    auto &r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.open, [this](const auto &e) { return e.second == this; });
  }

  void attach(Hdc handle) override { self_ = num(handle); }

  void record(const std::string &line) {
    std::lock_guard lock(mutex_);
    lines_ += line;
    lines_ += '\n';
  }

  int16_t get_device_caps(int16_t index) override {
    auto r = inner_->get_device_caps(index);
    record(line_of("GetDeviceCaps", self_, num(index)) + " = " + num(r));
    return r;
  }
  Hfont select_font(Hfont handle, const std::shared_ptr<Font> &font) override {
    auto r = inner_->select_font(handle, font);
    record(line_of("SelectObject", self_, num(static_cast<long long>(handle))) + " = " +
           num(static_cast<long long>(r)));
    return r;
  }
  uint16_t set_text_align(uint16_t flags) override {
    auto r = inner_->set_text_align(flags);
    record(line_of("SetTextAlign", self_, num(flags)) + " = " + num(r));
    return r;
  }
  uint32_t get_text_color() override {
    auto r = inner_->get_text_color();
    record(line_of("GetTextColor", self_) + " = " + color_text(r));
    return r;
  }
  uint32_t set_text_color(uint32_t color) override {
    auto r = inner_->set_text_color(color);
    record(line_of("SetTextColor", self_, color_text(color)) + " = " + color_text(r));
    return r;
  }
  int16_t set_bk_mode(int16_t mode) override {
    auto r = inner_->set_bk_mode(mode);
    record(line_of("SetBkMode", self_, num(mode)) + " = " + num(r));
    return r;
  }
  bool text_out(int16_t x, int16_t y, const char *text, int32_t count) override {
    auto r = inner_->text_out(x, y, text, count);
    record(line_of("TextOut", self_, num(x), num(y), quoted(text, count), num(count)) + " = " +
           num(r));
    return r;
  }
  uint32_t get_text_extent(const char *text, int32_t count) override {
    auto r = inner_->get_text_extent(text, count);
    record(line_of("GetTextExtent", self_, quoted(text, count), num(count)) + " = " +
           num(r & 0xFFFF) + " x " + num(r >> 16));
    return r;
  }
  bool set_text_justification(int16_t extra, int16_t breaks) override {
    auto r = inner_->set_text_justification(extra, breaks);
    record(line_of("SetTextJustification", self_, num(extra), num(breaks)) + " = " + num(r));
    return r;
  }
  State state() override { return inner_->state(); }

  std::string text() {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
  }
  Surface &inner() { return *inner_; }

private:
  std::shared_ptr<Surface> inner_;
  std::string self_ = "0";
  std::mutex mutex_;
  std::string lines_;
};

template <typename F> void record_object_operation(F &&make_line) {
  auto &r = registry();
  std::lock_guard lock(r.mutex);
  std::string line;
  bool made = false;
  for (auto &[thread, trace] : r.open)
    if (thread == std::this_thread::get_id()) {
      if (!std::exchange(made, true))
        line = make_line();
      trace->record(line);
    }
}

} // namespace

// ---- gdi.h ----------------------------------------------------------------------

Hdc add_surface(std::shared_ptr<Surface> surface) {
  stock_font(); // its handle comes first
  auto &t = table();
  std::size_t h;
  {
    std::lock_guard lock(t.mutex);
    h = t.take();
    if (h == 0)
      return 0;
    t.entries[h].surface = surface;
    ++t.live;
  }
  surface->attach(static_cast<Hdc>(h));
  return static_cast<Hdc>(h);
}

std::shared_ptr<Surface> find_surface(Hdc dc) {
  auto &t = table();
  std::lock_guard lock(t.mutex);
  return dc == 0 ? nullptr : t.entries[dc].surface;
}

bool remove_surface(Hdc dc) {
  std::shared_ptr<Surface> gone; // destroyed outside the lock
  auto &t = table();
  std::lock_guard lock(t.mutex);
  if (dc == 0 || !t.entries[dc].surface)
    return false;
  gone = std::move(t.entries[dc].surface);
  --t.live;
  return true;
}

std::size_t live_handles() {
  auto &t = table();
  std::lock_guard lock(t.mutex);
  return t.live;
}

std::shared_ptr<Surface> make_null_surface(int32_t dpi) {
  return std::make_shared<StateSurface>(dpi);
}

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

std::shared_ptr<Surface> make_image_surface(Image image) {
  return std::make_shared<ImageSurface>(std::move(image));
}

bool with_image(Surface &surface, const std::function<void(const Image &)> &fn) {
  if (auto *image = dynamic_cast<ImageSurface *>(&surface))
    return image->with_image(fn);
  if (auto *trace = dynamic_cast<TraceSurface *>(&surface))
    return with_image(trace->inner(), fn);
  return false;
}

std::shared_ptr<Surface> make_trace_surface(std::shared_ptr<Surface> inner) {
  if (!inner)
    inner = make_null_surface(96);
  return std::make_shared<TraceSurface>(std::move(inner));
}

bool trace_text(Surface &surface, std::string &out) {
  auto *trace = dynamic_cast<TraceSurface *>(&surface);
  if (trace == nullptr)
    return false;
  out = trace->text();
  return true;
}

bool clear_trace(Surface &surface) {
  auto *trace = dynamic_cast<TraceSurface *>(&surface);
  if (trace == nullptr)
    return false;
  trace->clear();
  return true;
}

} // namespace lxv::platform::posix

// ---- platform.h ---------------------------------------------------------------------

namespace lxv::platform {

using namespace posix;

int16_t GetDeviceCaps(Hdc dc, int16_t index) {
  auto s = find_surface(dc);
  return s ? s->get_device_caps(index) : 0;
}

// Creates a font from its description; the face is resolved now, so that a
// font that cannot be made is refused here (0) rather than drawn wrongly.
Hfont CreateFont(int16_t height, int16_t width, int16_t escapement, int16_t orientation,
                 int16_t weight, uint8_t italic, uint8_t underline, uint8_t strike_out,
                 uint8_t char_set, uint8_t out_precision, uint8_t clip_precision, uint8_t quality,
                 uint8_t pitch_and_family, const char *face_name) {
  const char *face = face_name != nullptr ? face_name : "";
  Hfont handle = 0;
  if (auto metrics = realise_font(face, height, width, weight, italic != 0)) {
    auto font = make_font();
    font->height = height;
    font->width = width;
    font->escapement = escapement;
    font->orientation = orientation;
    font->weight = weight;
    font->italic = italic != 0;
    std::strncpy(font->face_name, face, sizeof font->face_name - 1);
    font->metrics = std::move(metrics);
    handle = add_font(std::move(font));
  }
  record_object_operation([&] {
    return line_of(
               "CreateFont", num(height), num(width), num(escapement), num(orientation),
               num(weight), num(italic), num(underline), num(strike_out), num(char_set),
               num(out_precision), num(clip_precision), num(quality), num(pitch_and_family),
               quoted(face, static_cast<int32_t>(std::min<std::size_t>(lstrlen(face), 65535)))) +
           " = " + num(static_cast<long long>(handle));
  });
  return handle;
}

Hfont SelectObject(Hdc dc, Hfont font) {
  auto s = find_surface(dc);
  return s ? s->select_font(font, find_font(font)) : 0;
}

// A font's handle goes at once; the font itself lives on under any device
// context that still has it selected, until it is deselected there.
bool DeleteObject(Hfont font) {
  bool deleted = false;
  if (font != 0 && font <= 65535) {
    std::shared_ptr<Font> gone;
    auto &t = table();
    std::lock_guard lock(t.mutex);
    if (font == t.stock_font) {
      deleted = true;
    } else if (t.entries[font].font) {
      gone = std::move(t.entries[font].font);
      --t.live;
      deleted = true;
    }
  }
  record_object_operation([&] {
    return line_of("DeleteObject", num(static_cast<long long>(font))) + " = " + num(deleted);
  });
  return deleted;
}

uint16_t SetTextAlign(Hdc dc, uint16_t flags) {
  auto s = find_surface(dc);
  return s ? s->set_text_align(flags) : 0;
}

uint32_t GetTextColor(Hdc dc) {
  auto s = find_surface(dc);
  return s ? s->get_text_color() : 0;
}

uint32_t SetTextColor(Hdc dc, uint32_t color) {
  auto s = find_surface(dc);
  return s ? s->set_text_color(color) : 0;
}

int16_t SetBkMode(Hdc dc, int16_t mode) {
  auto s = find_surface(dc);
  return s ? s->set_bk_mode(mode) : 0;
}

bool TextOut(Hdc dc, int16_t x, int16_t y, const char *text, int32_t count) {
  auto s = find_surface(dc);
  return s ? s->text_out(x, y, text, count) : false;
}

uint32_t GetTextExtent(Hdc dc, const char *text, int32_t count) {
  auto s = find_surface(dc);
  return s ? s->get_text_extent(text, count) : 0;
}

bool SetTextJustification(Hdc dc, int16_t extra, int16_t breaks) {
  auto s = find_surface(dc);
  return s ? s->set_text_justification(extra, breaks) : false;
}

} // namespace lxv::platform
