// The library's own graphics device interface for POSIX systems: device
// contexts and fonts named by 16-bit handle values in one table, each device
// context a Surface behind one narrow interface. Two surfaces draw: an image
// surface that renders real text into an RGB picture, and a tracing surface
// that records every operation and can pass it on to another surface.
// handles.h is the table; state_surface.h, image_surface.cpp and
// trace_surface.cpp the surfaces; gdi.cpp the operations of platform.h.
#ifndef LXV_PLATFORM_POSIX_GDI_H
#define LXV_PLATFORM_POSIX_GDI_H

#include "lexivor/surface.h"
#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lxv::platform::posix {

struct FontMetrics; // a font realised at its pixel size (fonts.h)

// A font as CreateFont describes it, with the face it resolved to. Its
// handle stays the same for its life; deleting the handle leaves the object
// alive under every device context that still has it selected.
struct Font {
  Hfont handle = 0;
  int16_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 0;
  bool italic = false;
  char face_name[32] = {}; // as asked for: its first 31 bytes, with a NUL
  std::shared_ptr<FontMetrics> metrics;
};

// The RGB picture of an image surface, 3 bytes a pixel, rows top down.
struct Image {
  int32_t width = 0, height = 0, dpi = 96;
  std::vector<uint8_t> rgb;
};

// Whether an image surface may hold a picture of width x height pixels: the
// one rule every maker of pictures and lxv_surface_check_size apply.
constexpr bool picture_fits(int64_t width, int64_t height) {
  return width >= 1 && height >= 1 && width <= LXV_SURFACE_MAX_SIDE &&
         height <= LXV_SURFACE_MAX_SIDE && width * height <= LXV_SURFACE_MAX_PIXELS;
}

// The operations of one device context. Each one has the meaning the
// matching free function of platform.h documents.
class Surface {
public:
  virtual ~Surface() = default;
  virtual int16_t get_device_caps(int16_t index) = 0;
  // font is null when handle names no font: nothing changes and 0 comes back.
  virtual Hfont select_font(Hfont handle, const std::shared_ptr<Font> &font) = 0;
  virtual uint16_t set_text_align(uint16_t flags) = 0;
  virtual uint32_t get_text_color() = 0;
  virtual uint32_t set_text_color(uint32_t color) = 0;
  virtual int16_t set_bk_mode(int16_t mode) = 0;
  virtual bool text_out(int16_t x, int16_t y, const char *text, int32_t count) = 0;
  virtual uint32_t get_text_extent(const char *text, int32_t count) = 0;
  virtual bool set_text_justification(int16_t extra, int16_t breaks) = 0;

  // The settings of the device context, for callers that check them.
  struct State {
    Hfont font;
    uint16_t align;
    uint32_t text_color;
    int16_t bk_mode, justify_extra, justify_breaks;
  };
  virtual State state() = 0;

  // Tells the surface the handle value it was given in the table.
  virtual void attach(Hdc) {}

  // Runs fn with the picture this device context draws into (its own, or
  // that of the one it passes its operations to), under that one's lock;
  // false when there is none.
  virtual bool with_image(const std::function<void(const Image &)> &) { return false; }
  // The recorded lines of a tracing device context, each ending in a line
  // feed; false for one that does not trace.
  virtual bool trace_text(std::string &) { return false; }
  // Forgets the recorded lines; false for one that does not trace.
  virtual bool clear_trace() { return false; }
};

// ---- The surfaces ------------------------------------------------------------

// A device context that keeps every setting and measures text but draws
// nothing; dpi is its resolution.
std::shared_ptr<Surface> make_null_surface(int32_t dpi);

// A device context drawing into a new picture of the given size, resolution
// and background colour (0x00BBGGRR). Throws std::bad_alloc when memory is
// short; the caller checks the size first.
std::shared_ptr<Surface> make_image_surface(int32_t width, int32_t height, int32_t dpi,
                                            uint32_t background);
// The same over an existing picture.
std::shared_ptr<Surface> make_image_surface(Image image);

// A device context that records each operation made on it, in call order,
// one line each, and passes it on to inner. Object operations that name no
// device context (CreateFont, DeleteObject) are recorded by every tracing
// surface that the calling thread has open.
std::shared_ptr<Surface> make_trace_surface(std::shared_ptr<Surface> inner);

// ---- Pictures as files -------------------------------------------------------

// Writes the picture as an RGB PNG with its resolution recorded, as
// lxv_surface_save_png describes; false when the file cannot be written
// (errno tells why), and then no partial file is left and a file that was
// there is kept.
bool save_png(const Image &image, const char *path);
// Reads a PNG of any kind as an RGB picture: LXV_OK, LXV_E_IO when it cannot
// be read (errno tells why; 0 for a file that is no whole PNG), LXV_E_RANGE
// (with nothing allocated for the picture) when its header gives a size that
// picture_fits refuses.
int32_t load_png(const char *path, Image &image);
// The size a PNG file's header gives, the picture not read: LXV_OK or
// LXV_E_IO (errno as for load_png).
int32_t png_size(const char *path, int32_t &width, int32_t &height);

} // namespace lxv::platform::posix

#endif
