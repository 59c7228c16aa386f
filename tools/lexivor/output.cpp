// Standard output: one buffer, written out in the user's encoding.
#include "cli.h"
#include "edge.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace lxv::cli {

namespace {

// The first failed write ends the run: a command that goes on would only
// read and compute for nothing, and for ever on endless input.
[[noreturn]] void cannot_write(int error) {
  std::fprintf(stderr, "lexivor: cannot write: %s\n", std::strerror(error));
  std::exit(1);
}

void write_all(const char *at, std::size_t n) {
  while (n > 0) {
    ssize_t wrote = ::write(1, at, n);
    if (wrote < 0 && errno == EINTR)
      continue;
    if (wrote <= 0)
      cannot_write(wrote < 0 ? errno : EIO);
    at += wrote;
    n -= static_cast<std::size_t>(wrote);
  }
}

// The line feeds of text: the lines written so far, which a message about
// one that cannot be written counts from.
long long line_feeds(std::string_view text) {
  // 64 bytes a step in the compiler's generic vectors of 16: a comparison
  // gives -1 in each lane that holds a line feed, so subtracting the four
  // comparisons counts them lane by lane, at most 4 a step; the lanes are
  // summed every 63 steps, before a count of one byte could overflow.
  typedef unsigned char bytes16 __attribute__((vector_size(16)));
  const char *at = text.data();
  std::size_t left = text.size();
  long long n = 0;
  while (left >= 64) {
    std::size_t steps = std::min<std::size_t>(left / 64, 63);
    bytes16 counts = {};
    for (std::size_t step = 0; step < steps; ++step, at += 64) {
      bytes16 a, b, c, d;
      std::memcpy(&a, at, 16);
      std::memcpy(&b, at + 16, 16);
      std::memcpy(&c, at + 32, 16);
      std::memcpy(&d, at + 48, 16);
      counts -= reinterpret_cast<bytes16>((a == '\n') + (b == '\n')) +
                reinterpret_cast<bytes16>((c == '\n') + (d == '\n'));
    }
    left -= steps * 64;
    for (int i = 0; i < 16; ++i)
      n += counts[i];
  }
  for (; left > 0; --left, ++at)
    n += *at == '\n';
  return n;
}

// Standard output: one buffer that every command writes into, in code page
// 1252, written out in the user's encoding when it is full, before standard
// input is read again (so that a line typed in is answered at once) and at
// the end.
class Output {
public:
  char *room(std::size_t n) {
    if (sizeof buffer_ - used_ < n)
      flush();
    return buffer_ + used_;
  }
  void commit(std::size_t n) { used_ += n; }
  void put(std::string_view text) {
    while (!text.empty()) {
      std::size_t n = std::min(text.size(), sizeof buffer_ / 2);
      std::memcpy(room(n), text.data(), n);
      commit(n);
      text.remove_prefix(n);
    }
  }
  void flush() {
    if (used_ == 0)
      return;
    std::string_view text(buffer_, used_);
    used_ = 0;
    const encoding::Codec &user = codec();
    if (!user.changes(text)) {
      write_all(text.data(), text.size());
      if (!user.passes_bytes())
        lines_ += line_feeds(text);
      return;
    }
    converted_.clear();
    encoding::Failure failure;
    if (user.from_windows(text, converted_, failure)) {
      write_all(converted_.data(), converted_.size());
      lines_ += line_feeds(text);
      return;
    }
    // The whole lines before the one that cannot be written go out.
    std::string_view before = text.substr(0, failure.at);
    std::size_t whole = before.rfind('\n') + 1; // 0 when there is none
    converted_.clear();
    encoding::Failure none; // those lines were converted once already
    user.from_windows(text.substr(0, whole), converted_, none);
    write_all(converted_.data(), converted_.size());
    long long line = lines_ + line_feeds(before) + 1;
    end_run("line " + std::to_string(line) + " of the output",
            failure.message + "; --encoding bytes writes bytes as they are");
  }
  void put_verbatim(std::string_view text) {
    flush();
    write_all(text.data(), text.size());
  }

private:
  char buffer_[1 << 16];
  std::size_t used_ = 0;
  std::string converted_;
  long long lines_ = 0; // line feeds written so far
};

Output output;

} // namespace

char *output_room(std::size_t n) { return output.room(n); }
void output_commit(std::size_t n) { output.commit(n); }
void flush_output() { output.flush(); }

void print_text(std::string_view text) { output.put(text); }
void print_verbatim(std::string_view text) { output.put_verbatim(text); }

void print_line(std::string_view text) {
  if (text.size() < 4096) {
    char *at = output.room(text.size() + 1);
    std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\n';
    output.commit(text.size() + 1);
  } else {
    output.put(text);
    output.put("\n");
  }
}

void print_number(long long n) {
  char *at = output.room(24);
  char *end = std::to_chars(at, at + 23, n).ptr;
  *end = '\n';
  output.commit(static_cast<std::size_t>(end + 1 - at));
}

} // namespace lxv::cli
