#include "cli.h"

namespace lxv::cli {

void add_path_commands(CLI::App &) {}

} // namespace lxv::cli
