// How the tool's commands are wired together, and its usage errors: for
// main() and the tool's own files.
#ifndef LXV_TOOLS_WIRING_H
#define LXV_TOOLS_WIRING_H

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lxv::cli {

// Gives every command that takes text --crlf and --encoding, and converts
// each text it takes to the Windows character set as the command line is
// read.
void wire_text_commands(CLI::App &app);

// lexivor help [COMMAND]: the help of the tool or of one command, as
// --help gives it.
void add_help_command(CLI::App &app);

// The names of the commands, and the command of a name (null for none).
std::vector<std::string> command_names(const CLI::App &app);
const CLI::App *command_named(const CLI::App &app, std::string_view name);

// "lexivor: MESSAGE" and where to look (pointer: "lexivor --help" or a
// command's --help), exit status 2.
[[noreturn]] void usage_error(const std::string &message, const std::string &pointer);

// The command is the first argument that is not one of the tool's own
// options; none at all, or a name that is no command, is a usage error
// before the command line is read.
void check_command(const CLI::App &app, int argc, char **argv);

// The usage error of a name that is no command, with the one it was likely
// meant to be.
[[noreturn]] void unknown_command(const CLI::App &app, std::string_view name);

// After a usage error of cmd: the first argument that looks like an option
// ("-abc", "--name") but is none of cmd's, before any "--", with the option
// it was likely meant to be or, failing that, how to give it as a text. (A
// command that takes "-abc" as its argument anyway looks at "--name" only.)
std::optional<std::string> option_like_text(const CLI::App &cmd, int argc, char **argv);

// A message of the command-line parser in the tool's own words ("--size:
// 'abc' is not a whole number from 1 to 1000"); another message as it is.
std::string in_own_words(const std::string &message);

// "lexivor 1.50".
std::string version_text();

} // namespace lxv::cli

#endif
