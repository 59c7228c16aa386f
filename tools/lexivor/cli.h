// Shared pieces of the lexivor command-line tool.
#ifndef LXV_TOOLS_CLI_H
#define LXV_TOOLS_CLI_H

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lxv::cli {

// Every text crosses the tool's edge in the user's encoding (the locale's,
// or --encoding NAME) and reaches a command in the Windows character set
// (code page 1252), in which the library works: each argument a command
// takes (and the typeface of draw and justify) is converted as the command
// line is read, each line of standard input as it is read, and standard
// output as it is written. A character that the other side cannot hold ends
// the run with exit status 1 and a message that names it and the argument
// or line; with --encoding bytes every byte passes as it is.

// Runs fn on text, or, when text is "-", on every line of standard input in
// turn (the line feed ends a line and is not part of it; a carriage return
// before it stays, unless --crlf was given). Lines are read one at a time,
// so input of many lines runs in the memory of its longest line.
void for_each_input(const std::string &text, const std::function<void(std::string_view)> &fn);

// A line of standard input of which at most the first bytes were kept:
// length is that of the whole line, so text is shorter when it was cut.
struct Line {
  std::string_view text;
  std::size_t length;
  bool cut() const { return text.size() < length; }
};

// As for_each_input, for commands that can use no more than the first keep
// bytes of a line: the rest of a longer line is read and skipped, never
// held, so a line of any length costs no more memory than keep bytes.
void for_each_line(const std::string &text, std::size_t keep,
                   const std::function<void(const Line &)> &fn);

// An argument that reached a command without going through its options
// (what names it, as "TEXT"), converted to code page 1252.
std::string from_user(std::string_view text, std::string_view what);

// The one rule of line ends: without --crlf a carriage return stays in the
// line. A text command hands it to the library, whose functions end their
// text there; a command of a number or a name refuses a line that holds one
// as a usage error, with carriage_return_hint saying so, and naming --crlf
// when what (the argument's name in the message) is a line of standard input.
std::string carriage_return_hint(std::string_view text, std::string_view what); // "": none
// A usage error naming what when name holds a carriage return, which no
// colour or key name has.
void check_name(std::string_view name, std::string_view what);

// Registers --crlf, with which a carriage return before the line feed ends
// a line of standard input too, on a command that reads them.
void add_crlf_flag(CLI::App *cmd);

// Standard output goes through one buffer, written out when it is full,
// before standard input is read again and at the end; nothing else writes
// to it. print_text writes text, bytes as they are; print_line also a line
// feed; print_number a number and a line feed.
void print_text(std::string_view text);
void print_line(std::string_view text);
void print_number(long long n);
// The tool's own text (help, the version), written as it is.
void print_verbatim(std::string_view text);

// Room for n (at most 32 KiB) bytes at the end of the output, to be written
// in place and then taken with output_commit.
char *output_room(std::size_t n);
void output_commit(std::size_t n);

// Writes out what is buffered. The first write that fails ends the run:
// "lexivor: cannot write: <reason>" on standard error and exit status 1
// (a closed pipe with SIGPIPE at its default ends it silently before).
void flush_output();

// A text in code page 1252 as a message quotes it: in single quotes, at
// most its first 80 bytes, with carriage returns, tabs and line feeds shown
// as \r, \t and \n and other control bytes as \xNN; a longer text (length
// is that of the whole text) gets "..." and its length in bytes after them.
// Other bytes are written in the user's encoding, as the tool writes every
// text, and as \xNN where it has no character for them.
std::string quoted(std::string_view text, std::size_t length);
inline std::string quoted(std::string_view text) { return quoted(text, text.size()); }
// The same for a text that is still in the user's encoding (an argument
// the command line could not take).
std::string quoted_as_given(std::string_view text);

// A whole number with its thousands set off by commas ("67,108,864").
std::string with_commas(long long n);

// Reads a 16-bit signed integer argument; anything else is a usage error
// that names the argument and the range.
int16_t parse_int16(std::string_view text, std::string_view what);
// The same for a line of standard input; a line that was cut is no number.
int16_t parse_int16(const Line &line, std::string_view what);

// The layout of the help: descriptions wrapped to 80 columns, a positional
// argument named once, required arguments shown so in the usage line.
std::shared_ptr<CLI::FormatterBase> help_layout();
// Shows a positional argument that its command checks for itself as
// required in the usage line.
void show_as_required(CLI::Option *positional);
// The one of names that typed (case aside) was most likely meant to be:
// two edits at most, and no more than half of typed; "" when none is.
std::string closest(std::string_view typed, const std::vector<std::string> &names);

// Each group of commands adds its subcommands to the application.
void add_frame_commands(CLI::App &app);
void add_count_commands(CLI::App &app);
void add_path_commands(CLI::App &app);
void add_text_commands(CLI::App &app);
void add_number_commands(CLI::App &app);
void add_color_key_commands(CLI::App &app);
void add_draw_commands(CLI::App &app);

} // namespace lxv::cli

#endif
