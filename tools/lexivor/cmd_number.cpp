#include "cli.h"

namespace lxv::cli {

void add_number_commands(CLI::App &) {}

} // namespace lxv::cli
