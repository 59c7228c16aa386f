// The library's own drawing-surface functions (lexivor/surface.h): thin
// wrappers over the device contexts of gdi.h.
#include "lexivor/surface.h"

#include "platform/posix/fonts.h"
#include "platform/posix/gdi.h"
#include "platform/posix/handles.h"

#include <cerrno>
#include <cstring>
#include <new>

namespace lxv::platform::posix {

namespace {

// A resolution of 0 asks for the default of 96. Callers check the range first, since other values
// pass through unchanged.
int32_t resolution(int32_t dpi) { return dpi == 0 ? 96 : dpi; }

// Writes *dc only once the surface has a handle, so a full table leaves the caller's variable as
// it was.
int32_t put(std::shared_ptr<Surface> surface, lxv_hdc *dc) {
  Hdc h = add_surface(std::move(surface));
  if (h == 0)
    return LXV_E_FULL;
  *dc = h;
  return LXV_OK;
}

// The text ends at its first zero byte or after length bytes, whichever comes first: "ab", a zero
// and "cd" with length 5 gives 2. Null counts as empty whatever length says, and text without a
// zero byte within length is taken whole.
std::size_t length_of(const char *text, std::size_t length) {
  if (text == nullptr)
    return 0;
  const void *nul = std::memchr(text, 0, length);
  return nul != nullptr ? static_cast<std::size_t>(static_cast<const char *>(nul) - text) : length;
}

// The device-context calls take a signed 32-bit count. A larger size is cut to INT32_MAX here, as
// a plain cast could turn it negative.
int32_t count_of(std::size_t n) { return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n); }

} // namespace

} // namespace lxv::platform::posix

using namespace lxv::platform::posix;
namespace gdi = lxv::platform;

extern "C" {

LXV_API int32_t LXV_CALL lxv_surface_create_image(int32_t width, int32_t height, int32_t dpi,
                                                  uint32_t background, lxv_hdc *dc) {
  if (dc == nullptr)
    return LXV_E_ARG;
  // The upper bound of dpi is the largest int16_t, the type in which get_device_caps answers.
  if (!picture_fits(width, height) || dpi < 0 || dpi > 32767)
    return LXV_E_RANGE;
  try {
    // The mask drops the top byte, so a background of 0xFF102030 is used as 0x102030.
    return put(make_image_surface(width, height, resolution(dpi), background & 0x00FFFFFF), dc);
  } catch (const std::bad_alloc &) {
    // Caught here because an exception must not travel into a C caller; the other creating
    // functions do the same.
    return LXV_E_NOMEM;
  }
}

LXV_API int32_t LXV_CALL lxv_surface_create_trace(lxv_hdc inner, lxv_hdc *dc) {
  if (dc == nullptr)
    return LXV_E_ARG;
  std::shared_ptr<Surface> under;
  // An inner handle of 0 is allowed and leaves under null, for which make_trace_surface puts in a
  // null surface. Any other handle must name a live surface.
  if (inner != 0 && !(under = find_surface(inner)))
    return LXV_E_HANDLE;
  try {
    // The trace shares ownership of the inner surface, so it goes on working after the inner
    // handle is deleted.
    return put(make_trace_surface(std::move(under)), dc);
  } catch (const std::bad_alloc &) {
    return LXV_E_NOMEM;
  }
}

LXV_API int32_t LXV_CALL lxv_surface_load_png(const char *path, int32_t dpi, lxv_hdc *dc) {
  if (dc == nullptr || path == nullptr)
    return LXV_E_ARG;
  if (dpi < 0 || dpi > 32767)
    return LXV_E_RANGE;
  try {
    Image image;
    if (int32_t result = load_png(path, image); result != LXV_OK)
      return result;
    // The caller's resolution replaces whatever load_png left in the image, so a dpi of 0 gives 96
    // here too.
    image.dpi = resolution(dpi);
    return put(make_image_surface(std::move(image)), dc);
  } catch (const std::bad_alloc &) {
    return LXV_E_NOMEM;
  }
}

LXV_API int32_t LXV_CALL lxv_surface_save_png(lxv_hdc dc, const char *path) {
  if (path == nullptr || *path == 0)
    return LXV_E_ARG;
  auto s = find_surface(dc);
  if (!s)
    return LXV_E_HANDLE;
  bool written = false;
  int error = 0;
  // with_image answers false when the surface has no image, which is reported like an unknown
  // handle. errno is copied inside the callback, straight after save_png, before later calls can
  // change it.
  if (!s->with_image([&](const Image &image) {
        written = save_png(image, path);
        error = errno;
      }))
    return LXV_E_HANDLE;
  if (written)
    return LXV_OK;
  // Put back last, so that a caller who gets LXV_E_IO can read from errno why the write failed.
  errno = error;
  return LXV_E_IO;
}

LXV_API int32_t LXV_CALL lxv_surface_trace(lxv_hdc dc, char *buffer, size_t size, size_t *length) {
  if (buffer == nullptr && size != 0)
    return LXV_E_ARG;
  auto s = find_surface(dc);
  std::string text;
  // A live surface that keeps no trace gives the same answer as a handle that names nothing.
  if (!s || !s->trace_text(text))
    return LXV_E_HANDLE;
  // The full length without the closing zero, even when the buffer is too small. A first call with
  // a null buffer and size 0 therefore tells how much to allocate: this length plus one.
  if (length != nullptr)
    *length = text.size();
  if (size != 0) {
    // One byte is held back for the closing zero. With 10 bytes of trace and a size of 4, 3 bytes
    // and the zero are written and *length is 10.
    std::size_t n = std::min(size - 1, text.size());
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
  }
  return LXV_OK;
}

LXV_API int32_t LXV_CALL lxv_surface_clear_trace(lxv_hdc dc) {
  auto s = find_surface(dc);
  // The test of s comes first, so clear_trace is not called through null.
  return s && s->clear_trace() ? LXV_OK : LXV_E_HANDLE;
}

LXV_API int32_t LXV_CALL lxv_surface_delete(lxv_hdc dc) {
  // Removes the handle; a surface that a trace still shares lives on until that trace goes.
  return remove_surface(dc) ? LXV_OK : LXV_E_HANDLE;
}

LXV_API int32_t LXV_CALL lxv_surface_size(lxv_hdc dc, int32_t *width, int32_t *height) {
  if (width == nullptr || height == nullptr)
    return LXV_E_ARG;
  auto s = find_surface(dc);
  if (!s)
    return LXV_E_HANDLE;
  *width = *height = 0;
  // The answer is ignored on purpose of the rule that a surface without an image is still a valid
  // one: its size stays 0 by 0 and the call succeeds.
  s->with_image([&](const Image &image) {
    *width = image.width;
    *height = image.height;
  });
  return LXV_OK;
}

LXV_API int32_t LXV_CALL lxv_surface_pixel(lxv_hdc dc, int32_t x, int32_t y, uint32_t *color) {
  if (color == nullptr)
    return LXV_E_ARG;
  auto s = find_surface(dc);
  if (!s)
    return LXV_E_HANDLE;
  // Stands unless the callback finds the point inside the image. A point outside gives
  // LXV_E_RANGE, while a surface with no image gives LXV_E_HANDLE.
  int32_t result = LXV_E_RANGE;
  if (!s->with_image([&](const Image &image) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height)
          return;
        // Rows lie one after another without padding, 3 bytes a pixel. In an image 10 wide, the
        // point (2, 3) starts at byte (3 * 10 + 2) * 3 = 96. The first byte becomes the lowest of
        // the colour, so 0x10, 0x20, 0x30 gives 0x302010.
        const uint8_t *p =
            &image.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                        static_cast<std::size_t>(x)) *
                       3];
        *color = uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16;
        result = LXV_OK;
      }))
    return LXV_E_HANDLE;
  return result;
}

LXV_API size_t LXV_CALL lxv_surface_live_handles(void) { return live_handles(); }

// The texts are string literals, so a caller may keep the pointer and must not free it.
LXV_API const char *LXV_CALL lxv_surface_error_message(int32_t code) {
  switch (code) {
  case LXV_OK:
    return "success";
  case LXV_E_RANGE:
    return "a number is outside its allowed range";
  case LXV_E_HANDLE:
    return "the handle names no such device context";
  case LXV_E_ARG:
    return "an argument cannot be used (null or empty)";
  case LXV_E_IO:
    return "the file could not be written or read";
  case LXV_E_NOMEM:
    return "not enough memory";
  case LXV_E_FULL:
    return "the table of handles is full";
  default:
    return "unknown error";
  }
}

LXV_API uint32_t LXV_CALL lxv_font_create(int16_t height, int16_t width, int16_t escapement,
                                          int16_t weight, int32_t italic, const char *face) {
  // Orientation, underline and strike-out are fixed at 0. Any non-zero italic becomes 1, and a
  // null face is passed on as an empty name.
  return static_cast<uint32_t>(gdi::CreateFont(height, width, escapement, 0, weight,
                                               italic != 0 ? 1 : 0, 0, 0, 1, 0, 0, 2, 0,
                                               face != nullptr ? face : ""));
}

LXV_API int32_t LXV_CALL lxv_font_face(uint32_t font, char *buffer, size_t size, size_t *length,
                                       int32_t *as_asked) {
  if (buffer == nullptr && size != 0)
    return LXV_E_ARG;
  auto f = find_font(font);
  if (!f || !f->metrics)
    return LXV_E_HANDLE;
  std::string_view family = family_of(*f->metrics);
  if (length != nullptr)
    *length = family.size();
  if (size != 0) {
    // The same contract as lxv_surface_trace: the name is cut to fit, closed with a zero, and
    // *length tells its uncut size.
    std::size_t n = std::min(size - 1, family.size());
    std::memcpy(buffer, family.data(), n);
    buffer[n] = 0;
  }
  if (as_asked != nullptr)
    *as_asked = found_as_asked(f->face_name, family) ? 1 : 0;
  return LXV_OK;
}

LXV_API int32_t LXV_CALL lxv_font_delete(uint32_t font) { return gdi::DeleteObject(font) ? 1 : 0; }

LXV_API uint32_t LXV_CALL lxv_dc_select_font(lxv_hdc dc, uint32_t font) {
  return static_cast<uint32_t>(gdi::SelectObject(dc, font));
}

LXV_API uint32_t LXV_CALL lxv_dc_get_text_color(lxv_hdc dc) { return gdi::GetTextColor(dc); }

LXV_API uint32_t LXV_CALL lxv_dc_set_text_color(lxv_hdc dc, uint32_t color) {
  return gdi::SetTextColor(dc, color);
}

LXV_API uint16_t LXV_CALL lxv_dc_set_text_align(lxv_hdc dc, uint16_t flags) {
  return gdi::SetTextAlign(dc, flags);
}

LXV_API int16_t LXV_CALL lxv_dc_set_bk_mode(lxv_hdc dc, int16_t mode) {
  return gdi::SetBkMode(dc, mode);
}

LXV_API int32_t LXV_CALL lxv_dc_text_out(lxv_hdc dc, int16_t x, int16_t y, const char *text,
                                         size_t length) {
  // The length is settled here, so TextOut gets an exact count and text need not end in a zero
  // byte.
  return gdi::TextOut(dc, x, y, text, count_of(length_of(text, length))) ? 1 : 0;
}

LXV_API uint32_t LXV_CALL lxv_dc_text_extent(lxv_hdc dc, const char *text, size_t length) {
  return gdi::GetTextExtent(dc, text, count_of(length_of(text, length)));
}

LXV_API int32_t LXV_CALL lxv_dc_set_text_justification(lxv_hdc dc, int16_t extra, int16_t breaks) {
  return gdi::SetTextJustification(dc, extra, breaks) ? 1 : 0;
}

LXV_API int16_t LXV_CALL lxv_dc_device_caps(lxv_hdc dc, int16_t index) {
  return gdi::GetDeviceCaps(dc, index);
}

LXV_API int32_t LXV_CALL lxv_surface_check_size(int32_t width, int32_t height) {
  // The same test that lxv_surface_create_image makes, so a caller can check a size without
  // creating a surface.
  return picture_fits(width, height) ? LXV_OK : LXV_E_RANGE;
}

LXV_API int32_t LXV_CALL lxv_surface_png_size(const char *path, int32_t *width, int32_t *height) {
  if (path == nullptr || width == nullptr || height == nullptr)
    return LXV_E_ARG;
  return png_size(path, *width, *height);
}

} // extern "C"
