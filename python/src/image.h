// The picture class of the Python module, lexivor.Image.
#ifndef LXV_PYTHON_IMAGE_H
#define LXV_PYTHON_IMAGE_H

#include "args.h"

#include "lexivor/surface.hpp"

#include <optional>

namespace lxv::python {

// A picture to draw text on with SUPERPRINT and JUSTIFYLINE, saved as PNG.
class Image {
public:
  Image(IntArg width, IntArg height, IntArg dpi, ColorArg background);

  void draw(long long x, long long y, TextArg text, TextArg font, TextArg style, TextArg effect,
            TextArg align, long long size, ColorArg color, ColorArg shadow, long long rotation);
  void justify(long long x, long long y, long long width, TextArg line, TextArg font, TextArg style,
               long long size, ColorArg color);
  void save_png(PathArg path);

  int width();
  int height();
  uint32_t pixel(long long x, long long y);
  void close() { surface_.reset(); }
  bool closed() const { return !surface_.has_value(); }

private:
  const lexivor::Surface &open() const;
  std::optional<lexivor::Surface> surface_;
};

} // namespace lxv::python

#endif
