// Pictures of the image surfaces as PNG files, with libpng.
#include "platform/posix/gdi.h"

#include <png.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace lxv::platform::posix {

namespace {

struct FileCloser {
  void operator()(std::FILE *f) const { std::fclose(f); }
};

[[noreturn]] void png_failed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warned(png_structp, png_const_charp) {}

// Writes the picture as PNG into an open file; false when anything failed.
bool write_png(const Image &image, std::FILE *file) {
  // libpng's errors end the write through the jump below, and its warnings
  // are dropped: the library writes nothing on its host's standard error.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_failed, png_warned);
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

// A PNG file as libpng's reader sees it: its chunks with those that do not
// change the picture's pixels left out (text, palettes suggested, profiles,
// time stamps, private chunks), skipped on the disk and never read into
// memory. A chunk may claim up to 2 GiB, and a compressed text many times
// its size; libpng would set that much aside. What is kept (the header, the
// palette and transparency, the colour space, the picture data, the end)
// libpng reads in small pieces, so reading a picture takes memory bounded
// by its pixels. The filter reads the file through stdio's cookie streams.
class ChunkFilter {
public:
  explicit ChunkFilter(std::FILE *file) : file_(file) {}

  static ssize_t read(void *self, char *out, std::size_t size) {
    return static_cast<ChunkFilter *>(self)->take(out, size);
  }

private:
  // The chunks that shape the pixels, and every critical one (its type's
  // first letter upper case), which libpng must see to accept or refuse.
  static bool kept(const unsigned char *type) {
    static const char *const shaping[] = {"tRNS", "gAMA", "cHRM", "sRGB", "sBIT"};
    if ((type[0] & 0x20) == 0)
      return true;
    for (const char *name : shaping)
      if (std::memcmp(type, name, 4) == 0)
        return true;
    return false;
  }

  ssize_t take(char *out, std::size_t size) {
    std::size_t given = 0;
    while (given < size) {
      if (head_at_ < head_length_) {
        std::size_t n = std::min(size - given, head_length_ - head_at_);
        std::memcpy(out + given, head_ + head_at_, n);
        head_at_ += n;
        given += n;
      } else if (passing_ > 0) {
        std::size_t n =
            std::fread(out + given, 1, std::min<uint64_t>(size - given, passing_), file_);
        if (n == 0)
          break;
        passing_ -= n;
        given += n;
      } else if (!next()) {
        break;
      }
    }
    return static_cast<ssize_t>(given);
  }

  // Reads the signature, or the head of the next chunk kept, skipping the
  // others; false at the end of the file (or of the picture).
  bool next() {
    head_at_ = head_length_ = 0;
    if (ended_)
      return false;
    if (!signed_) {
      signed_ = true;
      head_length_ = std::fread(head_, 1, 8, file_);
      return head_length_ > 0;
    }
    for (;;) {
      head_length_ = std::fread(head_, 1, 8, file_);
      if (head_length_ < 8)
        return head_length_ > 0;
      uint32_t length = (uint32_t{head_[0]} << 24) | (uint32_t{head_[1]} << 16) |
                        (uint32_t{head_[2]} << 8) | head_[3];
      // A length beyond PNG's 2^31 - 1 goes to libpng, which refuses it.
      if (length > 0x7FFFFFFFu || kept(head_ + 4)) {
        passing_ = length <= 0x7FFFFFFFu ? uint64_t{length} + 4 : 0;
        ended_ = std::memcmp(head_ + 4, "IEND", 4) == 0;
        return true;
      }
      if (::fseeko(file_, static_cast<off_t>(length) + 4, SEEK_CUR) != 0)
        return false;
    }
  }

  std::FILE *file_;
  unsigned char head_[8] = {};
  std::size_t head_length_ = 0, head_at_ = 0;
  uint64_t passing_ = 0; // of the chunk kept: its data and CRC still to pass
  bool signed_ = false, ended_ = false;
};

// A PNG file opened for libpng's simplified reader, through the filter.
struct PngFile {
  // Closed in the reverse order: the filtered stream, its filter, the file.
  std::unique_ptr<std::FILE, FileCloser> file;
  std::unique_ptr<ChunkFilter> filter;
  std::unique_ptr<std::FILE, FileCloser> filtered;
  png_image reader{};
  // errno stays that of the step that failed.
  ~PngFile() {
    int error = errno;
    png_image_free(&reader);
    filtered.reset();
    filter.reset();
    file.reset();
    errno = error;
  }
};

// Opens a PNG file and reads its header; false when it cannot be read
// (errno tells why) or is not PNG (errno 0).
bool begin_read(const char *path, PngFile &png) {
  png.reader = png_image{};
  png.reader.version = PNG_IMAGE_VERSION;
  if (path == nullptr)
    return false;
  png.file.reset(std::fopen(path, "rb"));
  if (!png.file)
    return false;
  png.filter = std::make_unique<ChunkFilter>(png.file.get());
  cookie_io_functions_t io{ChunkFilter::read, nullptr, nullptr, nullptr};
  png.filtered.reset(::fopencookie(png.filter.get(), "rb", io));
  if (!png.filtered)
    return false;
  errno = 0;
  return png_image_begin_read_from_stdio(&png.reader, png.filtered.get()) != 0;
}

} // namespace

int32_t png_size(const char *path, int32_t &width, int32_t &height) {
  PngFile png;
  if (!begin_read(path, png))
    return LXV_E_IO;
  // PNG allows at most 2^31 - 1 pixels a side.
  width = static_cast<int32_t>(png.reader.width);
  height = static_cast<int32_t>(png.reader.height);
  return LXV_OK;
}

int32_t load_png(const char *path, Image &image) {
  PngFile png;
  if (!begin_read(path, png))
    return LXV_E_IO;
  png_image &reader = png.reader;
  // The size is checked before room is made for the picture: a file of a
  // few bytes may claim billions of pixels.
  if (!picture_fits(reader.width, reader.height))
    return LXV_E_RANGE;
  reader.format = PNG_FORMAT_RGB;
  image.width = static_cast<int32_t>(reader.width);
  image.height = static_cast<int32_t>(reader.height);
  image.rgb.assign(PNG_IMAGE_SIZE(reader), 0);
  errno = 0;
  if (!png_image_finish_read(&reader, nullptr, image.rgb.data(), 0, nullptr))
    return LXV_E_IO;
  return LXV_OK;
}

} // namespace lxv::platform::posix
