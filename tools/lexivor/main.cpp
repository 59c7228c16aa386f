// lexivor: the library's functions from the command line.
#include "cli.h"
#include "encoding.h"

#include "lexivor/lexivor.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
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

// ---- The user's encoding ---------------------------------------------------

// The line feeds of text: the lines written so far, which a message about
// one that cannot be written counts from.
long long line_feeds(std::string_view text) {
  // Eight bytes at a time: a byte of w is 0 where the text has a line feed,
  // and the high bit of each byte of t says whether w's byte is not 0.
  constexpr uint64_t low7 = 0x7F7F7F7F7F7F7F7Fu, high = 0x8080808080808080u;
  long long n = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, text.data() + i, 8);
    w ^= 0x0A0A0A0A0A0A0A0Au;
    uint64_t t = ((w & low7) + low7) | w;
    // One in each byte that was a line feed, summed into the top byte.
    n += static_cast<long long>((((~t & high) >> 7) * 0x0101010101010101u) >> 56);
  }
  for (; i < text.size(); ++i)
    n += text[i] == '\n';
  return n;
}

std::vector<CLI::Option *> encoding_options; // --encoding of every command
std::unique_ptr<encoding::Codec> run_codec;
std::string codec_refused; // why --encoding's name gives no codec

// The codec of the run, opened at its first use, once the command line has
// been read: that of --encoding when it was given, else the locale's. A
// name that opens none leaves the run in bytes, to report it.
const encoding::Codec &codec() {
  if (run_codec)
    return *run_codec;
  const CLI::Option *given = nullptr;
  for (const auto *option : encoding_options)
    if (option->count() > 0)
      given = option;
  std::string name = given != nullptr ? given->results().back() : encoding::user_encoding();
  run_codec = encoding::Codec::open(name, codec_refused);
  if (!run_codec) {
    // A locale whose encoding iconv does not know has its bytes taken as
    // they are, as the C locale has.
    if (given == nullptr)
      codec_refused.clear();
    std::string unused;
    run_codec = encoding::Codec::open(encoding::bytes, unused);
  }
  return *run_codec;
}

// A text that cannot cross the edge, or an input that cannot be read, ends
// the run after what came before it.
[[noreturn]] void end_run(const std::string &where, const std::string &message) {
  flush_output();
  std::fprintf(stderr, "lexivor: %s: %s\n", where.c_str(), message.c_str());
  std::exit(1);
}

// The same for a text read, told how to name its encoding when its bytes
// are not in the one it was read in.
[[noreturn]] void cannot_read(const std::string &where, const encoding::Failure &failure) {
  if (failure.kind == encoding::Failure::unheld)
    end_run(where, failure.message);
  end_run(where, failure.message + "; --encoding NAME reads text in another encoding, "
                                   "--encoding bytes takes bytes as they are");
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
  // Whether the block read holds only bytes that the user's encoding keeps
  // as they are (plain ASCII), so that its lines need no look of their own.
  bool plain = false;
  auto end_line = [&](std::string_view text, std::size_t whole, char final, bool known_plain) {
    ++number;
    if (crlf_lines && whole > 0 && final == '\r') {
      --whole;
      text = text.substr(0, whole);
    }
    const encoding::Codec &user = codec();
    if (known_plain || !user.changes(text)) {
      emit(Line{text, whole});
      return;
    }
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
    plain = !codec().changes(std::string_view(block, static_cast<std::size_t>(got)));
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

std::string from_user(std::string_view text, std::string_view what) {
  const encoding::Codec &user = codec();
  if (!codec_refused.empty())
    throw CLI::ParseError("--encoding: " + codec_refused, CLI::ExitCodes::ValidationError);
  std::string out;
  encoding::Failure failure;
  if (!user.to_windows(text, out, failure))
    cannot_read(std::string(what), failure);
  return out;
}

void add_crlf_flag(CLI::App *cmd) {
  cmd->add_flag("--crlf", crlf_lines,
                "With -, a carriage return before the line feed ends the line too (without "
                "it, the carriage return stays in the line)");
}

namespace {

// Appends text to out with its control bytes escaped; with convert, from
// code page 1252 to the user's encoding, a byte that has no character
// there escaped too.
void append_shown(std::string &out, std::string_view text, bool convert) {
  auto escape = [&out](unsigned char b) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", b);
    out += hex;
  };
  while (!text.empty()) {
    auto b = static_cast<unsigned char>(text.front());
    if (b == '\r' || b == '\t' || b == '\n') {
      out += b == '\r' ? "\\r" : b == '\t' ? "\\t" : "\\n";
    } else if (b < 0x20 || b == 0x7F) {
      escape(b);
    } else {
      // A run of printable bytes.
      std::size_t n = 1;
      while (n < text.size() && static_cast<unsigned char>(text[n]) >= 0x20 && text[n] != 0x7F)
        ++n;
      std::string_view run = text.substr(0, n);
      encoding::Failure failure;
      if (!convert) {
        out += run;
      } else if (!codec().from_windows(run, out, failure)) {
        escape(static_cast<unsigned char>(run[failure.at]));
        n = failure.at + 1;
      }
      text.remove_prefix(n);
      continue;
    }
    text.remove_prefix(1);
  }
}

} // namespace

std::string quoted(std::string_view text, std::size_t length) {
  constexpr std::size_t shown = 80;
  std::string out = "'";
  append_shown(out, text.substr(0, shown), true);
  if (length > shown)
    return out + "...' (" + std::to_string(length) + " bytes)";
  return out + "'";
}

std::string quoted_as_given(std::string_view text) {
  std::string out = "'";
  append_shown(out, text, false);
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

namespace {

// ---- The commands and their wiring -----------------------------------------

// The typeface of draw and justify is text for the library too.
bool takes_text(const CLI::Option *option) {
  const auto &names = option->get_lnames();
  return option->get_positional() || std::find(names.begin(), names.end(), "font") != names.end();
}

void add_encoding_option(CLI::App *cmd) {
  auto *option = cmd->add_option(
      "--encoding", "The encoding of the text read and written, as iconv names it (default: the "
                    "locale's, and bytes in the C locale); bytes: every byte as it is, for text "
                    "already in the Windows character set (code page 1252)");
  option->type_name("NAME");
  option->check(CLI::Validator(
      [](std::string &) {
        codec();
        return codec_refused;
      },
      "", "encoding"));
  encoding_options.push_back(option);
}

// Gives every command that takes text --crlf and --encoding, and converts
// each text it takes to the Windows character set as the command line is
// read.
void wire_text_commands(CLI::App &app) {
  for (auto *cmd : app.get_subcommands([](CLI::App *c) {
         return c->get_name() != "help" &&
                !c->get_options([](const CLI::Option *o) { return o->get_positional(); }).empty();
       })) {
    add_crlf_flag(cmd);
    add_encoding_option(cmd);
    for (auto *option : cmd->get_options(takes_text)) {
      option->transform(CLI::Validator(
          [name = option->get_name()](std::string &value) {
            value = from_user(value, name);
            return std::string();
          },
          "", "text"));
    }
  }
}

std::vector<std::string> command_names(const CLI::App &app) {
  std::vector<std::string> names;
  for (const auto *cmd : app.get_subcommands({}))
    names.push_back(cmd->get_name());
  return names;
}

const CLI::App *command_named(const CLI::App &app, std::string_view name) {
  for (const auto *cmd : app.get_subcommands({}))
    if (cmd->get_name() == name)
      return cmd;
  return nullptr;
}

[[noreturn]] void usage_error(const std::string &message, const std::string &pointer) {
  flush_output();
  std::fprintf(stderr, "lexivor: %s\nRun '%s' for %s.\n", message.c_str(), pointer.c_str(),
               pointer == "lexivor --help" ? "the commands" : "usage");
  std::exit(2);
}

[[noreturn]] void unknown_command(const CLI::App &app, std::string_view name) {
  std::string message = quoted_as_given(name) + " is not a command";
  std::string meant = closest(name, command_names(app));
  if (!meant.empty())
    message += "; did you mean '" + meant + "'?";
  usage_error(message, "lexivor --help");
}

// The command is the first argument that is not one of the tool's own
// options; none at all, or a name that is no command, is a usage error
// before the command line is read.
void check_command(const CLI::App &app, int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.size() > 1 && arg[0] == '-') {
      if (app.get_option_no_throw(std::string(arg)) != nullptr)
        continue;
      return; // an unknown option, which the parser reports
    }
    if (command_named(app, arg) == nullptr)
      unknown_command(app, arg);
    return;
  }
  if (argc <= 1)
    usage_error("a command is required", "lexivor --help");
}

// After a usage error of cmd: the first argument that looks like an option
// ("-abc", "--name") but is none of cmd's, before any "--", with the option
// it was likely meant to be or, failing that, how to give it as a text. (A
// command that takes "-abc" as its argument anyway looks at "--name" only.)
std::optional<std::string> option_like_text(const CLI::App &cmd, int argc, char **argv) {
  int i = 1;
  while (i < argc && argv[i] != cmd.get_name())
    ++i;
  for (++i; i < argc && std::string_view(argv[i]) != "--"; ++i) {
    std::string arg = argv[i];
    std::string name = arg.substr(0, arg.find('='));
    bool is_long = name.size() > 2 && name.compare(0, 2, "--") == 0;
    bool looks_like_option =
        is_long || (!cmd.get_allow_extras() && name.size() > 1 && name[0] == '-' &&
                    std::isalpha(static_cast<unsigned char>(name[1])));
    if (!looks_like_option || cmd.get_option_no_throw(name) != nullptr)
      continue;
    std::string message = quoted_as_given(arg) + " is not an option of " + cmd.get_name();
    // Only a long name has letters enough to tell what it was meant to be.
    std::vector<std::string> options;
    for (const auto *o : cmd.get_options())
      for (const auto &l : o->get_lnames())
        options.push_back("--" + l);
    std::string meant = is_long ? closest(name, options) : "";
    if (!meant.empty())
      return message + "; did you mean " + meant + "?";
    return message + "; use -- before a TEXT that begins with a dash";
  }
  return std::nullopt;
}

// lexivor help [COMMAND]: the help of the tool or of one command, as
// --help gives it.
void add_help_command(CLI::App &app) {
  auto *cmd = app.add_subcommand("help", "Print the help of the tool, or of COMMAND");
  auto name = std::make_shared<std::string>();
  cmd->add_option("COMMAND", *name, "A command");
  cmd->callback([&app, name] {
    const CLI::App *about = &app;
    std::string prefix = app.get_name();
    if (!name->empty()) {
      about = command_named(app, *name);
      if (about == nullptr)
        unknown_command(app, *name);
      prefix += " " + about->get_name();
    }
    print_verbatim(about->get_formatter()->make_help(about, prefix, CLI::AppFormatMode::Normal));
  });
}

std::string version_text() {
  int v = lexivor::version();
  char text[32];
  std::snprintf(text, sizeof text, "lexivor %d.%02d", v / 100, v % 100);
  return text;
}

} // namespace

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
  CLI::App app{"lexivor: DOS paths, words, tokens, names, a shift cipher, number wording, text "
               "drawing, colour names and key state, from the LEXIVOR library.\n"
               "Where a command takes TEXT, '-' reads one text per line from standard input "
               "(--crlf: a carriage return before the line feed ends the line too).\n"
               "Text is read and written in the locale's encoding (--encoding NAME: another; "
               "bytes: as it is) and given to the library in the Windows character set. "
               "A TEXT that begins with a dash goes after --.",
               "lexivor"};
  app.formatter(lxv::cli::help_layout());
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show the help of every command");
  app.set_version_flag("--version", lxv::cli::version_text(), "Print the tool's version");
  lxv::cli::add_frame_commands(app);
  lxv::cli::add_count_commands(app);
  lxv::cli::add_path_commands(app);
  lxv::cli::add_text_commands(app);
  lxv::cli::add_number_commands(app);
  lxv::cli::add_color_key_commands(app);
  lxv::cli::add_draw_commands(app);
  lxv::cli::add_help_command(app);
  for (auto *cmd : app.get_subcommands({}))
    cmd->group("Commands");
  lxv::cli::wire_text_commands(app);
  lxv::cli::check_command(app, argc, argv);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError &e) {
    if (e.get_exit_code() == 0) {
      // Help goes through the output buffer, so that a failed write is
      // reported as for any command.
      std::ostringstream help, error;
      int status = app.exit(e, help, error);
      lxv::cli::print_verbatim(help.str());
      lxv::cli::flush_output();
      std::cerr << error.str();
      return status;
    }
    auto commands = app.get_subcommands();
    if (commands.empty())
      lxv::cli::usage_error(e.what(), "lexivor --help");
    const CLI::App &cmd = *commands.front();
    lxv::cli::usage_error(lxv::cli::option_like_text(cmd, argc, argv).value_or(e.what()),
                          "lexivor " + cmd.get_name() + " --help");
  }
  lxv::cli::flush_output();
  return 0;
}
