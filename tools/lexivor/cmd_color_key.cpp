// lexivor color | colors | key | keys
#include "cli.h"

#include "lexivor/lexivor.hpp"

#include <cstdio>
#include <string>

namespace lxv::cli {

namespace {

// A colour as 0x00BBGGRR (the library's value) and as #RRGGBB.
void print_color(uint32_t color) {
  char text[32];
  // Red sits in the low byte of the value, so the # form prints the bytes from low to high:
  // 0x000080FF gives "0x000080FF #FF8000".
  std::snprintf(text, sizeof text, "0x%08X #%02X%02X%02X", color, color & 0xFF, color >> 8 & 0xFF,
                color >> 16 & 0xFF);
  print_line(text);
}

// The switch has no default: none, and a value outside the listed cases, ends at the return below
// it.
const char *source_text(lexivor::KeySource source) {
  switch (source) {
  case lexivor::KeySource::x_server:
    return "from the X server";
  case lexivor::KeySource::console:
    return "from the console keyboard";
  case lexivor::KeySource::windows:
    return "from Windows";
  case lexivor::KeySource::none:
    break;
  }
  return "no keyboard to read: every state is off";
}

// A set state prints as -1 and a clear one as 0; with verbose the same number is followed by its
// source, as in "-1 (from the console keyboard)".
void print_key(std::string_view name, bool verbose) {
  int state = lexivor::key_state(name) ? -1 : 0;
  if (verbose)
    print_line(std::to_string(state) + " (" + source_text(lexivor::key_source()) + ")");
  else
    print_number(state);
}

// What a usage error calls the NAME argument, or its line of standard input.
std::string name_of_line(const std::string &given, long long line) {
  return given == "-" ? "NAME (line " + std::to_string(line) + " of standard input)" : "NAME";
}

} // namespace

void add_color_key_commands(CLI::App &app) {
  auto *color = app.add_subcommand(
      "color", "Print the colour of a colour name as 0x00BBGGRR and #RRGGBB (0 for unknown names)");
  auto color_name = std::make_shared<std::string>();
  color
      ->add_option("NAME", *color_name,
                   "The colour name, or - for one name per line of standard input")
      ->required();
  color->callback([color_name] {
    long long line = 0;
    for_each_input(*color_name, [&](std::string_view name) {
      check_name(name, name_of_line(*color_name, ++line));
      print_color(lexivor::word_color(name));
    });
  });

  auto *colors = app.add_subcommand("colors", "List the colour names with their current colours");
  auto color_names_only = std::make_shared<bool>(false);
  colors->add_flag("--names", *color_names_only, "List only the names, one a line");
  colors->callback([color_names_only] {
    for (size_t i = 0; i < lxv_color_name_count(); ++i) {
      const char *name = lxv_color_name(i);
      if (*color_names_only) {
        print_line(name);
        continue;
      }
      char column[64];
      std::snprintf(column, sizeof column, "%-20s ", name);
      print_text(column);
      print_color(lexivor::word_color(name));
    }
  });

  auto *key = app.add_subcommand(
      "key", "Print -1 when the named lock key is on or shift key is held down, else 0\n"
             "(ScrollLock, NumLock, CapsLock, Rshift, Lshift, Control, Alt; any other name\n"
             "answers for ScrollLock)");
  auto key_name = std::make_shared<std::string>();
  auto verbose = std::make_shared<bool>(false);
  key->add_option("NAME", *key_name, "The key name, or - for one name per line of standard input")
      ->required();
  key->add_flag("-v,--verbose", *verbose, "Also tell where the keyboard's state was read from");
  key->callback([key_name, verbose] {
    long long line = 0;
    for_each_input(*key_name, [&](std::string_view name) {
      check_name(name, name_of_line(*key_name, ++line));
      print_key(name, *verbose);
    });
  });

  auto *keys = app.add_subcommand("keys", "List the key names with their current states");
  auto keys_verbose = std::make_shared<bool>(false);
  keys->add_flag("-v,--verbose", *keys_verbose,
                 "Also tell where the keyboard's state was read from");
  auto key_names_only = std::make_shared<bool>(false);
  keys->add_flag("--names", *key_names_only,
                 "List only the names, one a line, without reading the keyboard");
  keys->callback([keys_verbose, key_names_only] {
    for (size_t i = 0; i < lxv_key_name_count(); ++i) {
      if (*key_names_only) {
        print_line(lxv_key_name(i));
        continue;
      }
      char column[64];
      std::snprintf(column, sizeof column, "%-11s ", lxv_key_name(i));
      print_text(column);
      print_key(lxv_key_name(i), *keys_verbose);
    }
  });
}

} // namespace lxv::cli
