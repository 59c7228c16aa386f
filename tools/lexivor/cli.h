// Shared pieces of the lexivor command-line tool.
#ifndef LXV_TOOLS_CLI_H
#define LXV_TOOLS_CLI_H

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace lxv::cli {

// Runs fn on text, or, when text is "-", on every line of standard input in
// turn (the line feed ends a line and is not part of it; a carriage return
// before it stays). Lines are read one at a time, so input of any size runs
// in constant memory.
void for_each_input(const std::string &text, const std::function<void(std::string_view)> &fn);

// Standard output goes through one buffer, written out when it is full,
// before standard input is read again and at the end; nothing else writes
// to it. print_text writes text, bytes as they are; print_line also a line
// feed; print_number a number and a line feed.
void print_text(std::string_view text);
void print_line(std::string_view text);
void print_number(long long n);

// Room for n (at most 32 KiB) bytes at the end of the output, to be written
// in place and then taken with output_commit.
char *output_room(std::size_t n);
void output_commit(std::size_t n);

// Writes out what is buffered; false once a write has failed.
bool flush_output();

// Reads a 16-bit signed integer argument; anything else is a usage error
// that names the argument and the range.
int16_t parse_int16(std::string_view text, std::string_view what);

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
