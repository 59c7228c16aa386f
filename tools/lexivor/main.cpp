// lexivor: the library's functions from the command line.
#include "cli.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include <iostream>
#include <unistd.h>

namespace lxv::cli {

namespace {

// Standard output: one buffer that every command writes into, written out
// when it is full, before standard input is read again (so that a line typed
// in is answered at once) and at the end. A write that fails is remembered
// and makes the exit status 1.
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
  bool flush() {
    const char *at = buffer_;
    while (used_ > 0 && ok_) {
      ssize_t wrote = ::write(1, at, used_);
      if (wrote < 0 && errno == EINTR)
        continue;
      if (wrote <= 0) {
        ok_ = false;
        break;
      }
      at += wrote;
      used_ -= static_cast<std::size_t>(wrote);
    }
    used_ = 0;
    return ok_;
  }

private:
  char buffer_[1 << 16];
  std::size_t used_ = 0;
  bool ok_ = true;
};

Output output;

} // namespace

char *output_room(std::size_t n) { return output.room(n); }
void output_commit(std::size_t n) { output.commit(n); }
bool flush_output() { return output.flush(); }

void print_text(std::string_view text) { output.put(text); }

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

void for_each_input(const std::string &text, const std::function<void(std::string_view)> &fn) {
  if (text != "-") {
    fn(text);
    return;
  }
  // Standard input is read in blocks of what is there (up to 64 KiB, so a
  // line typed or piped in is answered without waiting for more) and cut
  // at its line feeds; a line that runs past the end of a block is
  // gathered in carry. Memory stays that of the block and the longest line.
  static char block[1 << 16];
  std::string carry;
  for (;;) {
    flush_output();
    ssize_t got = ::read(0, block, sizeof block);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    const char *at = block, *end = block + got;
    while (const void *found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
      const char *line_end = static_cast<const char *>(found);
      if (carry.empty()) {
        fn(std::string_view(at, static_cast<std::size_t>(line_end - at)));
      } else {
        carry.append(at, line_end);
        fn(carry);
        carry.clear();
      }
      at = line_end + 1;
    }
    carry.append(at, end);
  }
  if (!carry.empty())
    fn(carry); // a last line without a line feed
}

int16_t parse_int16(std::string_view text, std::string_view what) {
  long value = 0;
  const char *end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || value < -32768 || value > 32767)
    throw CLI::ValidationError(std::string(what),
                               "'" + std::string(text) +
                                   "' is not a whole number from -32768 to 32767");
  return static_cast<int16_t>(value);
}

} // namespace lxv::cli

int main(int argc, char **argv) {
  CLI::App app{"lexivor: DOS paths, words, tokens, names, a shift cipher, number wording,\n"
               "text drawing, colour names and key state, from the LEXIVOR library.\n"
               "Where a command takes TEXT, '-' reads one text per line from standard input."};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show the help of every command");
  lxv::cli::add_frame_commands(app);
  lxv::cli::add_count_commands(app);
  lxv::cli::add_path_commands(app);
  lxv::cli::add_text_commands(app);
  lxv::cli::add_number_commands(app);
  lxv::cli::add_color_key_commands(app);
  lxv::cli::add_draw_commands(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError &e) {
    if (e.get_exit_code() == 0)
      return app.exit(e);
    lxv::cli::flush_output();
    std::cerr << "lexivor: " << e.what() << "\nRun 'lexivor --help' for usage.\n";
    return 2;
  }
  return lxv::cli::flush_output() ? 0 : 1;
}
