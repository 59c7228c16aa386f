// lexivor: the library's functions from the command line.
#include "cli.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <iostream>
#include <sstream>
#include <unistd.h>

namespace lxv::cli {

namespace {

// The first failed write ends the run: a command that goes on would only
// read and compute for nothing, and for ever on endless input.
[[noreturn]] void cannot_write(int error) {
  std::fprintf(stderr, "lexivor: cannot write: %s\n", std::strerror(error));
  std::exit(1);
}

// Standard output: one buffer that every command writes into, written out
// when it is full, before standard input is read again (so that a line typed
// in is answered at once) and at the end.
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
    const char *at = buffer_;
    while (used_ > 0) {
      ssize_t wrote = ::write(1, at, used_);
      if (wrote < 0 && errno == EINTR)
        continue;
      if (wrote <= 0)
        cannot_write(wrote < 0 ? errno : EIO);
      at += wrote;
      used_ -= static_cast<std::size_t>(wrote);
    }
  }

private:
  char buffer_[1 << 16];
  std::size_t used_ = 0;
};

Output output;

bool crlf_lines = false; // --crlf

// Standard input is read in blocks of what is there (up to 64 KiB, so a
// line typed or piped in is answered without waiting for more) and cut at
// its line feeds. A line that runs past the end of a block is gathered in
// carry, up to keep bytes; the rest of it is only counted. Memory stays
// that of the block and of the longest line, or keep.
template <typename Emit> void read_lines(std::size_t keep, Emit &&emit) {
  static char block[1 << 16];
  std::string carry;
  std::size_t length = 0; // of the line gathered in carry so far
  char last = 0;          // its last byte
  // With --crlf a carriage return before the line feed ends the line too.
  auto end_line = [&](std::string_view text, std::size_t whole, char final) {
    if (crlf_lines && whole > 0 && final == '\r') {
      --whole;
      text = text.substr(0, whole);
    }
    emit(Line{text, whole});
  };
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
      std::string_view piece(at, static_cast<std::size_t>(line_end - at));
      if (length == 0) {
        end_line(piece.substr(0, keep), piece.size(), piece.empty() ? '\0' : piece.back());
      } else {
        carry.append(piece.substr(0, keep - carry.size()));
        if (!piece.empty())
          last = piece.back();
        end_line(carry, length + piece.size(), last);
        carry.clear();
        length = 0;
      }
      at = line_end + 1;
    }
    std::string_view rest(at, static_cast<std::size_t>(end - at));
    if (!rest.empty()) {
      carry.append(rest.substr(0, keep - carry.size()));
      length += rest.size();
      last = rest.back();
    }
  }
  if (length > 0)
    end_line(carry, length, last); // a last line without a line feed
}

} // namespace

char *output_room(std::size_t n) { return output.room(n); }
void output_commit(std::size_t n) { output.commit(n); }
void flush_output() { output.flush(); }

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
  read_lines(std::string::npos, [&fn](const Line &line) { fn(line.text); });
}

void for_each_line(const std::string &text, std::size_t keep,
                   const std::function<void(const Line &)> &fn) {
  if (text != "-") {
    fn(Line{text, text.size()});
    return;
  }
  read_lines(keep, fn);
}

void add_crlf_flag(CLI::App *cmd) {
  cmd->add_flag("--crlf", crlf_lines,
                "With -, a carriage return before the line feed ends the line too (without "
                "it, the carriage return stays in the line)");
}

std::string quoted(std::string_view text, std::size_t length) {
  constexpr std::size_t shown = 80;
  std::string out = "'";
  for (char c : text.substr(0, shown)) {
    auto b = static_cast<unsigned char>(c);
    if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (b < 0x20 || b == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      out += hex;
    } else {
      out += c;
    }
  }
  if (length > shown)
    return out + "...' (" + std::to_string(length) + " bytes)";
  return out + "'";
}

int16_t parse_int16(const Line &line, std::string_view what) {
  long value = 0;
  const char *end = line.text.data() + line.text.size();
  auto [at, ec] = std::from_chars(line.text.data(), end, value);
  if (line.cut() || ec != std::errc() || at != end || value < -32768 || value > 32767)
    throw CLI::ValidationError(std::string(what),
                               quoted(line.text, line.length) +
                                   " is not a whole number from -32768 to 32767");
  return static_cast<int16_t>(value);
}

int16_t parse_int16(std::string_view text, std::string_view what) {
  return parse_int16(Line{text, text.size()}, what);
}

} // namespace lxv::cli

int main(int argc, char **argv) {
  // A standard stream that is closed is taken by /dev/null, opened for
  // reading only, so that no file the tool opens gets its number: a write
  // to it fails as it would on the closed stream.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      int held = open("/dev/null", O_RDONLY);
      if (held >= 0 && held != fd)
        close(held);
    }
  }
  CLI::App app{"lexivor: DOS paths, words, tokens, names, a shift cipher, number wording,\n"
               "text drawing, colour names and key state, from the LEXIVOR library.\n"
               "Where a command takes TEXT, '-' reads one text per line from standard input\n"
               "(--crlf: a carriage return before the line feed ends the line too)."};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show the help of every command");
  lxv::cli::add_frame_commands(app);
  lxv::cli::add_count_commands(app);
  lxv::cli::add_path_commands(app);
  lxv::cli::add_text_commands(app);
  lxv::cli::add_number_commands(app);
  lxv::cli::add_color_key_commands(app);
  lxv::cli::add_draw_commands(app);
  // Every command with an argument (TEXT, PATH, N, NAME) reads lines of
  // standard input for "-".
  for (auto *cmd : app.get_subcommands([](CLI::App *c) {
         return !c->get_options([](const CLI::Option *o) { return o->get_positional(); }).empty();
       }))
    lxv::cli::add_crlf_flag(cmd);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError &e) {
    if (e.get_exit_code() == 0) {
      // Help goes through the output buffer, so that a failed write is
      // reported as for any command.
      std::ostringstream help, error;
      int status = app.exit(e, help, error);
      lxv::cli::print_text(help.str());
      lxv::cli::flush_output();
      std::cerr << error.str();
      return status;
    }
    lxv::cli::flush_output();
    std::cerr << "lexivor: " << e.what() << "\nRun 'lexivor --help' for usage.\n";
    return 2;
  }
  lxv::cli::flush_output();
  return 0;
}
