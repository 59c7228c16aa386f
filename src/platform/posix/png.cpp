// Pictures of the image surfaces as PNG files, with libpng.
#include "platform/posix/gdi.h"

#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

// False with errno set to error, or to EIO when the step that failed left
// none (libpng's own failures).
bool failed(int error) {
  errno = error != 0 ? error : EIO;
  return false;
}

// The file a path finally names: symbolic links followed, a relative link
// from the folder of the link. The file need not exist (a link may point to
// a picture not written yet). false, with errno telling why, for a loop of
// links or an unreadable link.
bool final_path(std::string &path) {
  for (int links = 0; links < 40; ++links) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
      return errno == ENOENT;
    if (!S_ISLNK(st.st_mode))
      return true;
    std::string target(PATH_MAX, '\0');
    ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0)
      return false;
    if (n == 0 || static_cast<std::size_t>(n) >= target.size())
      return failed(ENAMETOOLONG);
    target.resize(static_cast<std::size_t>(n));
    auto slash = path.rfind('/');
    if (target.front() != '/' && slash != std::string::npos)
      target.insert(0, path, 0, slash + 1);
    path = std::move(target);
  }
  return failed(ELOOP);
}

// A name for the new file in the folder of path, short enough for any
// folder whatever the length of the file's own name.
std::string temporary_beside(const std::string &path) {
  auto slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) +
         ".lexivor-XXXXXX";
}

} // namespace

// A file is replaced only by a complete picture: the picture is written to a
// new file beside the file that finally gets it, which then takes its name,
// so that a failed write (a full disk) leaves neither a partial file nor a
// lost one. The rename gives a file with several names a new file under the
// name written (lexivor/surface.h says why). A path that names something
// other than a regular file (a device, a pipe) is written directly.
bool save_png(const Image &image, const char *path) {
  if (path == nullptr || image.width <= 0 || image.height <= 0)
    return false;
  std::string target(path);
  if (!final_path(target))
    return false;
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode)) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(target.c_str(), "wb"));
    if (!file)
      return false;
    errno = 0;
    return write_png(image, file.get()) || failed(errno);
  }
  std::string temp = temporary_beside(target);
  int fd = ::mkstemp(temp.data());
  if (fd < 0)
    return false;
  // The new file gets the owner, group and permissions of the one it
  // replaces (an owner the process may not give stays its own), or the
  // permissions a newly created file would have. The owner goes first, since
  // a change of owner clears the set-user-ID bit.
  if (exists)
    static_cast<void>(::fchown(fd, st.st_uid, st.st_gid) == 0 ||
                      ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) == 0);
  ::fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~current_umask()));
  // The picture is on the disk before it takes the name, so that a crash
  // cannot leave an empty file there. errno is that of the step that fails.
  errno = 0;
  bool written = false;
  {
    std::unique_ptr<std::FILE, FileCloser> file(::fdopen(fd, "wb"));
    if (!file)
      ::close(fd);
    else
      written = write_png(image, file.get()) && ::fsync(fd) == 0;
    if (file && std::fclose(file.release()) != 0)
      written = false;
  }
  if (written && ::rename(temp.c_str(), target.c_str()) == 0)
    return true;
  int error = errno;
  ::unlink(temp.c_str());
  return failed(error);
}

namespace {

// Opens a PNG file and reads its header; false when it cannot be read
// (errno tells why) or is not PNG (errno 0).
bool begin_read(const char *path, png_image &reader) {
  reader = png_image{};
  reader.version = PNG_IMAGE_VERSION;
  errno = 0;
  return path != nullptr && png_image_begin_read_from_file(&reader, path) != 0;
}

} // namespace

int32_t png_size(const char *path, int32_t &width, int32_t &height) {
  png_image reader;
  if (!begin_read(path, reader))
    return LXV_E_IO;
  // PNG allows at most 2^31 - 1 pixels a side.
  width = static_cast<int32_t>(reader.width);
  height = static_cast<int32_t>(reader.height);
  png_image_free(&reader);
  return LXV_OK;
}

int32_t load_png(const char *path, Image &image) {
  png_image reader;
  if (!begin_read(path, reader))
    return LXV_E_IO;
  // The size is checked before room is made for the picture: a file of a
  // few bytes may claim billions of pixels.
  if (!picture_fits(reader.width, reader.height)) {
    png_image_free(&reader);
    return LXV_E_RANGE;
  }
  reader.format = PNG_FORMAT_RGB;
  image.width = static_cast<int32_t>(reader.width);
  image.height = static_cast<int32_t>(reader.height);
  try {
    image.rgb.assign(PNG_IMAGE_SIZE(reader), 0);
  } catch (...) {
    png_image_free(&reader);
    throw;
  }
  errno = 0;
  if (!png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr)) {
    int error = errno;
    png_image_free(&reader);
    errno = error;
    return LXV_E_IO;
  }
  return LXV_OK;
}

} // namespace lxv::platform::posix
