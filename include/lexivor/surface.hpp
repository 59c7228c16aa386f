// LEXIVOR drawing surfaces for C++ (POSIX builds only): owning wrappers of
// the device contexts and fonts of lexivor/surface.h. Errors of the C
// interface come back as lexivor::SurfaceError.
#ifndef LEXIVOR_SURFACE_HPP
#define LEXIVOR_SURFACE_HPP

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "lexivor/lexivor.hpp"
#include "lexivor/surface.h"

namespace lexivor {

// A failed surface call, with its LXV_E_ code. For LXV_E_IO,
// system_error() tells why a file could not be read or
// written: the errno of the call that failed, or 0 for a file that is not a
// whole PNG picture; what() says it too.
class SurfaceError : public std::runtime_error {
public:
  explicit SurfaceError(int32_t code, int system_error = 0)
      : std::runtime_error(describe(code, system_error)), code_(code), system_error_(system_error) {
  }
  int32_t code() const { return code_; }
  int system_error() const { return system_error_; }
  // The reason alone: "No such file or directory", "not a whole PNG picture".
  std::string reason() const { return reason_of(code_, system_error_); }

private:
  static std::string reason_of(int32_t code, int system_error) {
    if (code != LXV_E_IO)
      return lxv_surface_error_message(code);
    return system_error != 0 ? std::strerror(system_error) : "not a whole PNG picture";
  }
  static std::string describe(int32_t code, int system_error) {
    std::string message = lxv_surface_error_message(code);
    if (code == LXV_E_IO)
      message.append(": ").append(reason_of(code, system_error));
    return message;
  }
  int32_t code_;
  int system_error_;
};

namespace detail {
inline void check(int32_t code) {
  if (code != LXV_OK)
    throw SurfaceError(code, code == LXV_E_IO ? errno : 0);
}
} // namespace detail

// Whether an image device context may be width x height pixels (each side
// 1 to LXV_SURFACE_MAX_SIDE, at most LXV_SURFACE_MAX_PIXELS in all).
inline bool picture_fits(int width, int height) {
  return lxv_surface_check_size(width, height) == LXV_OK;
}

// The picture size a PNG file's header gives, the picture itself not read.
inline std::pair<int, int> png_size(const std::string &path) {
  int32_t width = 0, height = 0;
  detail::check(lxv_surface_png_size(path.c_str(), &width, &height));
  return {width, height};
}

// A device context, deleted when the object goes. Pass hdc() to
// superprint, justify_line or the exports.
class Surface {
public:
  // A picture of width x height pixels at dpi dots per inch, filled with
  // the background colour (0x00BBGGRR).
  static Surface image(int width, int height, int dpi = 96, uint32_t background = 0xFFFFFF) {
    lxv_hdc dc = 0;
    detail::check(lxv_surface_create_image(width, height, dpi, background, &dc));
    return Surface(dc);
  }
  // A picture read from a PNG file.
  static Surface load_png(const std::string &path, int dpi = 96) {
    lxv_hdc dc = 0;
    detail::check(lxv_surface_load_png(path.c_str(), dpi, &dc));
    return Surface(dc);
  }
  // A device context that records its operations and draws nothing.
  static Surface trace() { return trace_over(0); }
  // A device context that records its operations and passes them on to
  // inner. inner may go first: what it draws into lives on with this one.
  static Surface trace(const Surface &inner) { return trace_over(inner.dc_); }

  Surface(Surface &&other) noexcept : dc_(std::exchange(other.dc_, 0)) {}
  Surface &operator=(Surface &&other) noexcept {
    if (this != &other) {
      reset();
      dc_ = std::exchange(other.dc_, 0);
    }
    return *this;
  }
  Surface(const Surface &) = delete;
  Surface &operator=(const Surface &) = delete;
  ~Surface() { reset(); }

  lxv_hdc hdc() const { return dc_; }

  void save_png(const std::string &path) const {
    detail::check(lxv_surface_save_png(dc_, path.c_str()));
  }
  // The recorded operations, one line each.
  std::string trace_text() const {
    size_t length = 0;
    detail::check(lxv_surface_trace(dc_, nullptr, 0, &length));
    std::string text(length + 1, '\0');
    detail::check(lxv_surface_trace(dc_, text.data(), text.size(), &length));
    text.resize(length);
    return text;
  }
  void clear_trace() const { detail::check(lxv_surface_clear_trace(dc_)); }

  int width() const { return size().first; }
  int height() const { return size().second; }
  uint32_t pixel(int x, int y) const {
    uint32_t color = 0;
    detail::check(lxv_surface_pixel(dc_, x, y, &color));
    return color;
  }

  uint32_t set_text_color(uint32_t color) const { return lxv_dc_set_text_color(dc_, color); }
  uint16_t set_text_align(uint16_t flags) const { return lxv_dc_set_text_align(dc_, flags); }
  int16_t set_bk_mode(int16_t mode) const { return lxv_dc_set_bk_mode(dc_, mode); }
  int dpi() const { return lxv_dc_device_caps(dc_, LXV_LOGPIXELSY); }
  // Width and height of text in the selected font, justification included.
  std::pair<int, int> text_extent(std::string_view text) const {
    uint32_t e = lxv_dc_text_extent(dc_, text.data(), text.size());
    return {static_cast<int>(e & 0xFFFF), static_cast<int>(e >> 16)};
  }

private:
  explicit Surface(lxv_hdc dc) : dc_(dc) {}
  static Surface trace_over(lxv_hdc inner) {
    lxv_hdc dc = 0;
    detail::check(lxv_surface_create_trace(inner, &dc));
    return Surface(dc);
  }
  std::pair<int, int> size() const {
    int32_t w = 0, h = 0;
    detail::check(lxv_surface_size(dc_, &w, &h));
    return {w, h};
  }
  void reset() {
    if (dc_ != 0)
      lxv_surface_delete(dc_);
    dc_ = 0;
  }
  lxv_hdc dc_;
};

// A font, deleted when the object goes. height is negative for the em
// height in pixels, positive for the cell height; escapement in tenths of a
// degree.
class Font {
public:
  Font(std::string_view face, int height, int weight = 400, bool italic = false,
       int escapement = 0) {
    std::string z(face);
    handle_ = lxv_font_create(detail::to_int16(height), 0, detail::to_int16(escapement),
                              detail::to_int16(weight), italic ? 1 : 0, z.c_str());
    if (handle_ == 0)
      throw SurfaceError(LXV_E_ARG);
  }
  // The font SUPERPRINT makes on surface for a face, a style word ("bold",
  // "italic", "bolditalic", "plain") and a size in points.
  static Font superprint(const Surface &surface, std::string_view face, std::string_view style,
                         int points, int rotation = 0) {
    std::string f(face), s(style);
    uint32_t handle = lxv_superprint_font(surface.hdc(), f.c_str(), s.c_str(),
                                          detail::to_int16(points), detail::to_int16(rotation));
    if (handle == 0)
      throw SurfaceError(LXV_E_ARG);
    return Font(handle);
  }
  Font(Font &&other) noexcept : handle_(std::exchange(other.handle_, 0)) {}
  Font &operator=(Font &&other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, 0);
    }
    return *this;
  }
  Font(const Font &) = delete;
  Font &operator=(const Font &) = delete;
  ~Font() { reset(); }

  uint32_t handle() const { return handle_; }

  // The family of the face the font draws with; *as_asked, when given, says
  // whether it is the face asked for or its metric-compatible stand-in.
  std::string face(bool *as_asked = nullptr) const {
    size_t length = 0;
    int32_t asked = 0;
    detail::check(lxv_font_face(handle_, nullptr, 0, &length, &asked));
    std::string name(length + 1, '\0');
    detail::check(lxv_font_face(handle_, name.data(), name.size(), &length, nullptr));
    name.resize(length);
    if (as_asked != nullptr)
      *as_asked = asked != 0;
    return name;
  }

private:
  explicit Font(uint32_t handle) : handle_(handle) {}
  void reset() {
    if (handle_ != 0)
      lxv_font_delete(handle_);
    handle_ = 0;
  }
  uint32_t handle_ = 0;
};

// Keeps a font selected into a device context for a scope, then puts the
// font selected before back.
class SelectedFont {
public:
  SelectedFont(const Surface &surface, const Font &font)
      : dc_(surface.hdc()), previous_(lxv_dc_select_font(dc_, font.handle())) {}
  SelectedFont(const SelectedFont &) = delete;
  SelectedFont &operator=(const SelectedFont &) = delete;
  ~SelectedFont() {
    if (previous_ != 0)
      lxv_dc_select_font(dc_, previous_);
  }

private:
  lxv_hdc dc_;
  uint32_t previous_;
};

} // namespace lexivor

#endif
