// lexivor: the library's functions from the command line.
#include "cli.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include <iostream>
#include <unistd.h>

namespace lxv::cli {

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

void print_line(std::string_view text) {
#ifdef __GLIBC__
  // Standard output is only ever written from this thread.
  fwrite_unlocked(text.data(), 1, text.size(), stdout);
  putc_unlocked('\n', stdout);
#else
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
#endif
}

void print_number(long long n) { std::printf("%lld\n", n); }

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
  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);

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
    std::fflush(stdout);
    std::cerr << "lexivor: " << e.what() << "\nRun 'lexivor --help' for usage.\n";
    return 2;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
