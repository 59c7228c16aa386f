// The device context that keeps its settings and measures text but draws
// nothing, and the text layout that measuring and drawing share. The image
// surface draws on top of it.
#ifndef LXV_PLATFORM_POSIX_STATE_SURFACE_H
#define LXV_PLATFORM_POSIX_STATE_SURFACE_H

#include "platform/posix/fonts.h"
#include "platform/posix/gdi.h"

#include <cstdlib>
#include <memory>
#include <mutex>

namespace lxv::platform::posix {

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

inline bool is_break(unsigned char c) { return c == 0x20 || c == 0x09; }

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

// A text and count that an operation can use: none, or a count of bytes.
inline bool usable_text(const char *text, int32_t count) {
  return count == 0 || (text && count > 0);
}

class StateSurface : public Surface {
public:
  explicit StateSurface(int32_t dpi, int32_t width = 0, int32_t height = 0);

  int16_t get_device_caps(int16_t index) override;
  Hfont select_font(Hfont, const std::shared_ptr<Font> &font) override;
  uint16_t set_text_align(uint16_t flags) override;
  uint32_t get_text_color() override;
  uint32_t set_text_color(uint32_t color) override;
  int16_t set_bk_mode(int16_t mode) override;
  bool text_out(int16_t, int16_t, const char *text, int32_t count) override;
  uint32_t get_text_extent(const char *text, int32_t count) override;
  bool set_text_justification(int16_t extra, int16_t breaks) override;
  State state() override;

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

} // namespace lxv::platform::posix

#endif
