// The picture class of the Python module, lexivor.Image.
#include "image.h"
#include "text.h"

#include "lexivor/lexivor.hpp"

#include <cerrno>
#include <limits>
#include <string>

namespace lxv::python {

namespace {

// Backs the Python picture class with one library surface held in an optional. Python arguments
// are first brought down to what the drawing calls take: numbers are clamped to int, texts are cut
// at their first NUL, colours become numbers. Drawing, reading and saving then reach the surface
// through open(), which throws once close() has emptied the optional. Construction lets the
// library refuse a size first and only afterwards works out which number was at fault, so that the
// error can name it.
int clamp_int(long long v) {
  // Clamped, not cast: 3000000000 becomes 2147483647 instead of wrapping round to a negative
  // position.
  return static_cast<int>(v < std::numeric_limits<int>::min()   ? std::numeric_limits<int>::min()
                          : v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                : v);
}

// A text as the NUL-ended string the drawing exports read.
std::string z_arg(py::handle obj, const char *what) {
  Text t = text_arg(obj, what);
  // With no NUL, find() gives npos and substr() keeps the whole text.
  return std::string(t.view().substr(0, t.view().find('\0')));
}

// A colour given as 0x00BBGGRR or as a colour name for WORDCOLOR.
uint32_t color_arg(py::handle color) {
  // Python's bool is a subclass of int, so True would pass for colour 1 without the second test;
  // it falls through to the TypeError instead.
  if (PyLong_Check(color.ptr()) && !PyBool_Check(color.ptr())) {
    unsigned long long v = PyLong_AsUnsignedLongLong(color.ptr());
    if (PyErr_Occurred() || v > 0xFFFFFF) {
      // A negative int or one beyond 64 bits leaves an OverflowError pending, which must go before
      // the ValueError is thrown.
      PyErr_Clear();
      throw py::value_error("a colour must be 0x00BBGGRR, 0 to 0xFFFFFF");
    }
    return static_cast<uint32_t>(v);
  }
  if (PyUnicode_Check(color.ptr()) || PyBytes_Check(color.ptr()))
    return lexivor::word_color(text_arg(color, "name").view());
  throw py::type_error("a colour must be an int 0x00BBGGRR or a colour name, not " +
                       type_name(color.ptr()));
}

// A number as the message shows it.
std::string shown(py::handle n) {
  int overflow = 0;
  long long v = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
  if (PyErr_Occurred()) {
    PyErr_Clear();
    return "that";
  }
  return overflow != 0 ? std::string("a number beyond 64 bits") : std::to_string(v);
}

// Which number of a picture's size the surface refused, for the message.
std::string size_problem(IntArg width_arg, IntArg height_arg, IntArg dpi_arg) {
  int32_t width = to_int32(width_arg), height = to_int32(height_arg), dpi = to_int32(dpi_arg);
  auto side = [](const char *what, IntArg v) {
    return std::string(what) + " must be 1 to " + std::to_string(LXV_SURFACE_MAX_SIDE) + ", not " +
           shown(v);
  };
  if (width < 1 || width > LXV_SURFACE_MAX_SIDE)
    return side("width", width_arg);
  if (height < 1 || height > LXV_SURFACE_MAX_SIDE)
    return side("height", height_arg);
  // Both sides can be in range and the area still too large: 10000 x 10000 is 100,000,000 pixels,
  // over the 67,108,864 allowed.
  if (static_cast<long long>(width) * height > LXV_SURFACE_MAX_PIXELS)
    return "width x height must be at most " + std::to_string(LXV_SURFACE_MAX_PIXELS) +
           " pixels, not " + std::to_string(static_cast<long long>(width) * height);
  if (dpi < 0 || dpi > 32767)
    return "dpi must be 0 to 32767, not " + shown(dpi_arg);
  // Empty means that the size is not to blame; make_image() then rethrows the library's own error.
  return {};
}

lexivor::Surface make_image(IntArg width, IntArg height, IntArg dpi, ColorArg background) {
  int32_t w = to_int32(width), h = to_int32(height), d = to_int32(dpi);
  // Converted outside the try block, so a bad colour keeps its own message.
  uint32_t color = color_arg(background);
  try {
    return lexivor::Surface::image(w, h, d, color);
  } catch (const std::exception &) {
    std::string problem = size_problem(width, height, dpi);
    if (problem.empty())
      throw;
    throw py::value_error(problem);
  }
}

} // namespace

Image::Image(IntArg width, IntArg height, IntArg dpi, ColorArg background)
    : surface_(make_image(width, height, dpi, background)) {}

void Image::draw(long long x, long long y, TextArg text, TextArg font, TextArg style,
                 TextArg effect, TextArg align, long long size, ColorArg color, ColorArg shadow,
                 long long rotation) {
  lexivor::TextStyle s;
  s.font = z_arg(font, "font");
  s.style = z_arg(style, "style");
  s.effect = z_arg(effect, "effect");
  s.align = z_arg(align, "align");
  s.point_size = clamp_int(size);
  s.color = color_arg(color);
  s.shadow = color_arg(shadow);
  s.rotation = clamp_int(rotation);
  lexivor::superprint(open().hdc(), clamp_int(x), clamp_int(y), z_arg(text, "text"), s);
}

void Image::justify(long long x, long long y, long long width, TextArg line, TextArg font,
                    TextArg style, long long size, ColorArg color) {
  const lexivor::Surface &surface = open();
  std::string z = z_arg(line, "line");
  lexivor::Font f = lexivor::Font::superprint(surface, z_arg(font, "font"), z_arg(style, "style"),
                                              clamp_int(size));
  // Declared after the font, so destroyed before it: the selection ends while the font still
  // exists.
  lexivor::SelectedFont selected(surface, f);
  surface.set_text_color(color_arg(color));
  lexivor::justify_line(surface.hdc(), clamp_int(x), clamp_int(y), clamp_int(width), z);
}

void Image::save_png(PathArg path) {
  py::object encoded = py::module_::import("os").attr("fsencode")(path.obj);
  std::string p = encoded.cast<std::string>();
  if (p.find('\0') != std::string::npos)
    throw py::value_error("path holds a NUL");
  try {
    open().save_png(p);
  } catch (const lexivor::SurfaceError &e) {
    // Other codes go on to the exception translator registered with the module.
    if (e.code() != LXV_E_IO)
      throw;
    // FileNotFoundError, PermissionError, ... with the path, as open() raises.
    errno = e.system_error();
    // errno picks the subclass, ENOENT giving FileNotFoundError, and the error carries the
    // caller's own path object, not the encoded bytes.
    PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, path.obj.ptr());
    throw py::error_already_set();
  }
}

int Image::width() { return open().width(); }
int Image::height() { return open().height(); }
// Clamping keeps a huge coordinate outside the picture, whose sides end at 32767, where wrapping
// could hit a real pixel.
uint32_t Image::pixel(long long x, long long y) { return open().pixel(clamp_int(x), clamp_int(y)); }

const lexivor::Surface &Image::open() const {
  if (!surface_)
    throw py::value_error("the image is closed");
  return *surface_;
}

} // namespace lxv::python
