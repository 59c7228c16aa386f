// Pictures of the image surfaces as PNG files, with libpng.
#include "platform/posix/gdi.h"

#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

namespace lxv::platform::posix {

namespace {

struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};

// Writes the picture as PNG into an open file; false when anything failed.
bool write_png(const Image &image, std::FILE *file) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr)
    return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The resolution, in the pixels per metre that PNG records.
  auto per_metre = static_cast<png_uint_32>(std::lround(image.dpi / 0.0254));
  png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  for (int32_t y = 0; y < image.height; ++y)
    png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y) * stride);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(file) == 0 && std::ferror(file) == 0;
}

// The process's file-creation mask, read without changing it.
mode_t current_umask() {
  std::unique_ptr<std::FILE, FileCloser> status(std::fopen("/proc/self/status", "r"));
  char line[256];
  while (status && std::fgets(line, sizeof line, status.get()) != nullptr) {
    unsigned mask = 0;
    if (std::sscanf(line, "Umask: %o", &mask) == 1)
      return static_cast<mode_t>(mask);
  }
  return 022;
}

} // namespace

// A file that already exists is replaced only by a complete picture: the
// picture is written to a new file beside it, which then takes its name, so
// that a failed write (a full disk) leaves neither a partial file nor a lost
// one. A path that names something other than a regular file (a device, a
// pipe) is written directly.
bool save_png(const Image &image, const char *path) {
  if (path == nullptr || image.width <= 0 || image.height <= 0)
    return false;
  struct stat st {};
  const bool exists = ::stat(path, &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "wb"));
    return file && write_png(image, file.get());
  }
  std::string temp = std::string(path) + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return false;
  // The new file gets the permissions of the one it replaces, or those a
  // newly created file would have.
  ::fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~current_umask()));
  bool written = false;
  {
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "wb"));
    if (!file)
      ::close(fd);
    else
      written = write_png(image, file.get());
    if (file && std::fclose(file.release()) != 0)
      written = false;
  }
  if (written && ::rename(temp.c_str(), path) == 0)
    return true;
  ::unlink(temp.c_str());
  return false;
}

bool load_png(const char *path, Image &image) {
  if (path == nullptr)
    return false;
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&reader, path))
    return false;
  reader.format = PNG_FORMAT_RGB;
  if (reader.width == 0 || reader.height == 0 || reader.width > 32767 || reader.height > 32767) {
    png_image_free(&reader);
    return false;
  }
  image.width = static_cast<int32_t>(reader.width);
  image.height = static_cast<int32_t>(reader.height);
  image.rgb.assign(PNG_IMAGE_SIZE(reader), 0);
  if (!png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr)) {
    png_image_free(&reader);
    return false;
  }
  return true;
}

} // namespace lxv::platform::posix
