// lexivor path | ext | drive | dir | file | fullname
#include "cli.h"

#include "lexivor/lexivor.hpp"

#include <cstdio>
#include <memory>

namespace lxv::cli {

namespace {

// Registers the path subcommands and prints the library's answers, one input path at a time. A
// single table ties a command name and a row label to the function that answers the query. It
// drives both the registration of the one-answer commands and the last rows of the full split, so
// a new entry appears in both. Option values live in shared strings that the callbacks hold,
// because parsing fills them only after registration has returned.
struct PathQuery {
  const char *command, *export_name, *help;
  std::string (*answer)(std::string_view);
};

const PathQuery path_queries[] = {
    {"ext", "EXTFROMPATH", "Print the extension of PATH with its dot, or \"Missing Extension\"",
     lexivor::ext_from_path},
    {"drive", "DRIVEFROMPATH", "Print the drive letter and colon of PATH, or \"Missing Drive\"",
     lexivor::drive_from_path},
    {"dir", "DIRFROMPATH",
     "Print the directory of PATH with its separators, or \"Missing Directory\"",
     lexivor::dir_from_path},
    {"file", "FILENAMEONLYFROMPATH",
     "Print the file name of PATH without its extension, or \"Missing FileName\"",
     lexivor::filename_only_from_path},
    {"fullname", "FULLFILENAMEFROMPATH",
     "Print the file name of PATH with its extension, or \"Missing FileName\"",
     lexivor::full_filename_from_path},
};

// A row of the table; an empty value leaves the label alone on its line.
void print_row(std::string_view label, std::string_view value) {
  std::string line(label);
  if (!value.empty()) {
    // Resizing pads a short label but would cut one over 22 characters; the longest here have 20,
    // which leaves two blanks before the value.
    line.resize(22, ' ');
    line += value;
  }
  print_line(line);
}

// "0x1E (extension, file name, directory, drive)"
std::string describe_bits(int flags) {
  static const struct {
    int bit;
    const char *name;
  } names[] = {{LXV_PATH_HAS_WILDCARDS, "wildcards"},
               {LXV_PATH_HAS_EXTENSION, "extension"},
               {LXV_PATH_HAS_FILENAME, "file name"},
               {LXV_PATH_HAS_DIRECTORY, "directory"},
               {LXV_PATH_HAS_DRIVE, "drive"}};
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned>(flags));
  std::string text = std::string(hex) + " (";
  bool first = true;
  for (const auto &n : names) {
    if ((flags & n.bit) == 0)
      continue;
    text += first ? "" : ", ";
    text += n.name;
    first = false;
  }
  // When first is still true no listed bit was set, so flags of 0 give "0x00 (none)".
  return text + (first ? "none)" : ")");
}

// A part that is absent leaves a bare label in the upper rows, while the query rows below print
// the library's own wording, such as "Missing Drive".
void print_split(std::string_view path) {
  auto parts = lexivor::split_path(path);
  print_row("drive", parts.drive);
  print_row("directory", parts.dir);
  print_row("file name", parts.file);
  print_row("extension", parts.ext);
  print_row("bits", describe_bits(parts.flags));
  for (const auto &q : path_queries)
    print_row(q.export_name, q.answer(path));
}

} // namespace

void add_path_commands(CLI::App &app) {
  const char *path_help = "The path, or - for one path per line of standard input";

  auto *split = app.add_subcommand(
      "path", "Split PATH into drive, directory, file name and extension; print them with the "
              "presence bits and the answers of the five path queries");
  auto path = std::make_shared<std::string>();
  split->add_option("PATH", *path, path_help)->required();
  split->callback([path] {
    bool first = true;
    for_each_input(*path, [&first](std::string_view p) {
      if (!first)
        print_line(""); // a blank line between the tables of two paths
      first = false;
      print_split(p);
    });
  });

  for (const auto &q : path_queries) {
    auto *cmd = app.add_subcommand(q.command, q.help);
    auto text = std::make_shared<std::string>();
    cmd->add_option("PATH", *text, path_help)->required();
    // The function pointer is copied into the callback, and text is made anew in each pass, so the
    // commands share no state.
    cmd->callback([text, answer = q.answer] {
      for_each_input(*text, [answer](std::string_view p) { print_line(answer(p)); });
    });
  }
}

} // namespace lxv::cli
