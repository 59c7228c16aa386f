// Many lines drawn one at a time, in the memory of one line.
#include "draw.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace lxv::cli::draw {

// The lines of standard input kept to be drawn once all of them have been
// measured: in memory, or in a temporary file, so that any number of lines
// takes the same memory. Lines of standard input hold no line feed, so one
// ends each.
class KeptLines {
public:
  explicit KeptLines(bool in_file) {
    if (in_file && (file_ = std::tmpfile()) == nullptr)
      fail(std::string("cannot keep the lines in a temporary file: ") + std::strerror(errno));
  }
  KeptLines(const KeptLines &) = delete;
  KeptLines &operator=(const KeptLines &) = delete;
  ~KeptLines() {
    if (file_ != nullptr)
      std::fclose(file_);
  }

  void add(std::string_view line) {
    if (file_ == nullptr) {
      bytes_.append(line);
      bytes_ += '\n';
    } else if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() ||
               std::fputc('\n', file_) == EOF) {
      cannot_keep();
    }
  }

  void for_each(const std::function<void(std::string_view)> &fn) {
    if (file_ == nullptr) {
      for (std::size_t at = 0, end; at < bytes_.size(); at = end + 1) {
        end = bytes_.find('\n', at);
        fn(std::string_view(bytes_).substr(at, end - at));
      }
      return;
    }
    if (std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)
      cannot_keep();
    char *buffer = nullptr;
    std::size_t room = 0;
    for (ssize_t got; (got = ::getline(&buffer, &room, file_)) > 0;)
      fn(std::string_view(buffer, static_cast<std::size_t>(got) - 1));
    bool failed = std::ferror(file_) != 0;
    std::free(buffer);
    if (failed)
      cannot_keep();
  }

private:
  [[noreturn]] static void cannot_keep() {
    fail(std::string("cannot keep the lines in a temporary file: ") + std::strerror(errno));
  }
  std::string bytes_;
  std::FILE *file_ = nullptr;
};

namespace {

// The picture as PNG on standard output (-o -): written to a file of its own
// in the temporary folder, which is then copied out and removed, since the
// library writes a picture to a path, and standard output may be a pipe.
void write_to_standard_output(const lexivor::Surface &canvas) {
  const char *dir = std::getenv("TMPDIR");
  std::string path = std::string(dir != nullptr && *dir != 0 ? dir : "/tmp") + "/lexivor-XXXXXX";
  int fd = ::mkstemp(path.data());
  if (fd < 0)
    fail(std::string("cannot write the picture to standard output: no temporary file: ") +
         std::strerror(errno));
  ::close(fd);
  try {
    canvas.save_png(path);
  } catch (const lexivor::SurfaceError &e) {
    ::unlink(path.c_str());
    fail("cannot write the picture to standard output: " + e.reason());
  }
  std::FILE *file = std::fopen(path.c_str(), "rb");
  ::unlink(path.c_str());
  if (file == nullptr)
    fail(std::string("cannot write the picture to standard output: ") + std::strerror(errno));
  std::string chunk(1 << 16, '\0');
  for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;)
    print_verbatim(std::string_view(chunk.data(), n));
  std::fclose(file);
  flush_output();
}

// Hands fn each line of TEXT with its index from 0 (a line with a NUL byte,
// which would end the text drawn, ends the run as it is read).
void each_line(const std::string &text,
               const std::function<void(std::size_t, std::string_view)> &fn) {
  std::size_t index = 0;
  for_each_input(text, [&](std::string_view line) { fn(index++, line); });
}

} // namespace

Batch::Batch(const Canvas &c, int line_height, const BoxOf &box_of)
    : c_(c), line_height_(line_height), fixed_(!c.canvas.empty() || !c.onto.empty()) {
  if (fixed_ && !c.at.empty()) {
    lxv_text_box point = LXV_TEXT_BOX_EMPTY;
    lxv_text_box_take(&point, 0, 0);
    start(point);
    return;
  }
  Extent extent;
  bool from_input = c.text == "-";
  if (from_input)
    kept_ = std::make_unique<KeptLines>(fixed_);
  each_line(c.text, [&](std::size_t i, std::string_view line) {
    extent.add(box_of(line), static_cast<double>(i) * line_height, line.size());
    if (from_input)
      kept_->add(line);
  });
  if (extent.lines == 0)
    lxv_text_box_take(&extent.box, 0, 0);
  // Only a picture to write must hold the text; --trace alone draws on the
  // largest canvas there may be, and shows every line's operations.
  if (!fixed_ && !c.output.empty())
    check_fits(c, extent, line_height);
  start(extent.box);
}

Batch::~Batch() = default;

void Batch::draw(const std::function<void(lxv_hdc, int, int, std::string_view)> &draw_one) {
  std::optional<lexivor::Surface> trace;
  if (c_.trace)
    trace.emplace(lexivor::Surface::trace(*canvas_));
  auto one = [&](std::size_t i, std::string_view line) {
    long long y = p_.y + static_cast<long long>(i) * line_height_;
    draw_one(trace ? trace->hdc() : canvas_->hdc(), p_.x,
             static_cast<int>(std::clamp<long long>(y, INT16_MIN, INT16_MAX)), line);
    if (trace) {
      print_text(trace->trace_text());
      trace->clear_trace();
    }
  };
  if (!kept_) {
    each_line(c_.text, one);
  } else {
    std::size_t i = 0;
    kept_->for_each([&](std::string_view line) { one(i++, line); });
  }
  trace.reset();
  if (c_.output == "-")
    write_to_standard_output(*canvas_);
  else if (!c_.output.empty()) {
    try {
      canvas_->save_png(c_.output);
    } catch (const lexivor::SurfaceError &e) {
      fail("cannot write " + c_.output + ": " + e.reason());
    }
  }
}

void Batch::start(const lxv_text_box &box) {
  p_ = place(c_, box);
  canvas_.emplace(make_canvas(c_, p_));
}

} // namespace lxv::cli::draw
