// Standard input, read line by line in the user's encoding.
#include "cli.h"
#include "edge.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <unistd.h>

namespace lxv::cli {

namespace {

bool crlf_lines = false; // --crlf

// Standard input is read in blocks of what is there (up to 64 KiB, so a
// line typed or piped in is answered without waiting for more) and cut at
// its line feeds. A line that runs past the end of a block is gathered in
// carry, up to keep bytes; the rest of it is only counted. Memory stays
// that of the block and of the longest line, or keep (twice that for a line
// that is converted). Each line reaches emit in code page 1252; one that
// cannot be converted ends the run.
template <typename Emit> void read_lines(std::size_t keep, Emit &&emit) {
  static char block[1 << 16];
  std::string carry;
  std::size_t length = 0; // of the line gathered in carry so far
  char last = 0;          // its last byte
  std::string converted;
  long long number = 0;
  // With --crlf a carriage return before the line feed ends the line too.
  // Whether the block read holds no NUL byte and only bytes that the user's
  // encoding keeps as they are (plain ASCII), so that its lines need no
  // look of their own: both are looked for once in the whole block.
  bool plain = false;
  auto end_line = [&](std::string_view text, std::size_t whole, char final, bool known_plain) {
    ++number;
    // A NUL byte ends every text the library takes: the rest of the line
    // would be lost without a word.
    if (!known_plain && text.find('\0') != std::string_view::npos)
      end_run("line " + with_commas(number) +
              " holds a NUL byte, which ends a text (is the input a binary file?)");
    if (crlf_lines && whole > 0 && final == '\r') {
      --whole;
      text = text.substr(0, whole);
    }
    if (known_plain || !codec().changes(text)) {
      emit(Line{text, whole});
      return;
    }
    const encoding::Codec &user = codec();
    // A line that was cut may end inside a character: the whole ones
    // before it are kept.
    bool cut = text.size() < whole;
    converted.clear();
    encoding::Failure failure;
    if (!user.to_windows(text, converted, failure) &&
        !(cut && failure.kind == encoding::Failure::incomplete))
      cannot_read("line " + std::to_string(number) + " of standard input", failure);
    emit(Line{converted, cut ? converted.size() + (whole - text.size()) : converted.size()});
  };
  for (;;) {
    flush_output();
    ssize_t got = ::read(0, block, sizeof block);
    if (got < 0 && errno == EINTR)
      continue;
    // A failed read (standard input is a directory, say) ends the run: the
    // input's end is not known, so neither is its last line.
    if (got < 0)
      end_run("cannot read standard input", std::strerror(errno));
    if (got == 0)
      break;
    const char *at = block, *end = block + got;
    plain = !codec().changes(std::string_view(block, static_cast<std::size_t>(got))) &&
            std::memchr(block, '\0', static_cast<std::size_t>(got)) == nullptr;
    while (const void *found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
      const char *line_end = static_cast<const char *>(found);
      std::string_view piece(at, static_cast<std::size_t>(line_end - at));
      if (length == 0) {
        end_line(piece.substr(0, keep), piece.size(), piece.empty() ? '\0' : piece.back(), plain);
      } else {
        carry.append(piece.substr(0, keep - carry.size()));
        if (!piece.empty())
          last = piece.back();
        end_line(carry, length + piece.size(), last, false);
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
    end_line(carry, length, last, false); // a last line without a line feed
}

} // namespace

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

} // namespace lxv::cli
