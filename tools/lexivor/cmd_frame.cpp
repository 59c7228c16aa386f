// lexivor version
#include "cli.h"

#include "lexivor/lexivor.hpp"

namespace lxv::cli {

// Registers a subcommand whose callback prints the library's version as one plain number.
void add_frame_commands(CLI::App &app) {
  auto *cmd = app.add_subcommand("version", "Print the library's version number (150 for 1.50)");
  cmd->callback([] { print_number(lexivor::version()); });
}

} // namespace lxv::cli
