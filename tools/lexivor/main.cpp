// lexivor: the library's functions from the command line.
#include "cli.h"

#include <charconv>
#include <cstdio>
#include <iostream>

namespace lxv::cli {

void for_each_input(const std::string &text, const std::function<void(std::string_view)> &fn) {
  if (text != "-") {
    fn(text);
    return;
  }
  char *line = nullptr;
  size_t capacity = 0;
  // The line buffer is freed also when fn stops the run with an exception.
  struct FreeLine {
    char *&line;
    ~FreeLine() { std::free(line); }
  } free_line{line};
  ssize_t n;
  while ((n = ::getline(&line, &capacity, stdin)) >= 0) {
    auto length = static_cast<size_t>(n);
    if (length > 0 && line[length - 1] == '\n')
      --length;
    fn(std::string_view(line, length));
  }
}

void print_line(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

void print_number(long long n) { std::printf("%lld\n", n); }

int16_t parse_int16(std::string_view text, std::string_view what) {
  long value = 0;
  const char *end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || value < -32768 || value > 32767)
    throw CLI::ValidationError(std::string(what),
                               "'" + std::string(text) + "' is not a whole number from -32768 to 32767");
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
