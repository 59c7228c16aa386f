// The device context that keeps its settings and measures text (see
// state_surface.h).
#include "platform/posix/state_surface.h"

#include "platform/posix/handles.h"

#include <algorithm>
#include <utility>

namespace lxv::platform::posix {

StateSurface::StateSurface(int32_t dpi, int32_t width, int32_t height)
    : font_(stock_font()), dpi_(dpi), width_(width), height_(height) {}

// Takes no lock, because the three sizes it reads are set by the constructor and no method here
// writes them.
int16_t StateSurface::get_device_caps(int16_t index) {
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

Hfont StateSurface::select_font(Hfont, const std::shared_ptr<Font> &font) {
  if (!font)
    return 0;
  std::lock_guard lock(mutex_);
  // The temporary that exchange returns keeps the previous font alive until its handle has been
  // read, even if this was its last owner.
  return std::exchange(font_, font)->handle;
}

uint16_t StateSurface::set_text_align(uint16_t flags) {
  std::lock_guard lock(mutex_);
  return std::exchange(align_, flags);
}

uint32_t StateSurface::get_text_color() {
  std::lock_guard lock(mutex_);
  return text_color_;
}

uint32_t StateSurface::set_text_color(uint32_t color) {
  std::lock_guard lock(mutex_);
  // Drops the top byte, so 0x01FF0000 is kept, and later returned, as 0x00FF0000.
  return std::exchange(text_color_, color & 0x00FFFFFF);
}

int16_t StateSurface::set_bk_mode(int16_t mode) {
  if (mode != TRANSPARENT && mode != OPAQUE)
    return 0;
  std::lock_guard lock(mutex_);
  return std::exchange(bk_mode_, mode);
}

// Nothing is drawn: the answer says whether the text is usable, and a null text with count 0 is.
bool StateSurface::text_out(int16_t, int16_t, const char *text, int32_t count) {
  return usable_text(text, count);
}

uint32_t StateSurface::get_text_extent(const char *text, int32_t count) {
  if (!usable_text(text, count))
    return 0;
  std::lock_guard lock(mutex_);
  FontMetrics *m = font_->metrics.get();
  if (m == nullptr)
    return 0;
  // Taken after mutex_ and held through the layout; other code that needs both locks must keep
  // this order.
  auto fonts = lock_fonts();
  long width = layout(m, text, count, justification_, [](int32_t, long) {});
  // Each half is clamped to 16 bits, so a width of 70000 becomes 65535 instead of spilling into
  // the height above it.
  auto w = static_cast<uint32_t>(std::clamp<long>(width, 0, 65535));
  auto h = static_cast<uint32_t>(std::clamp(m->ascent + m->descent, 0, 65535));
  return (h << 16) | w;
}

bool StateSurface::set_text_justification(int16_t extra, int16_t breaks) {
  std::lock_guard lock(mutex_);
  // Zero breaks also discard extra. With extra 7 over 3 breaks, layout adds 3, 2 and 2 units,
  // counting the breaks afresh in each text.
  justification_ = breaks == 0 ? Justification{} : Justification{extra, breaks};
  return true;
}

Surface::State StateSurface::state() {
  std::lock_guard lock(mutex_);
  return {font_->handle,        align_, text_color_, bk_mode_, justification_.extra,
          justification_.breaks};
}

std::shared_ptr<Surface> make_null_surface(int32_t dpi) {
  return std::make_shared<StateSurface>(dpi);
}

} // namespace lxv::platform::posix
