#include "cli.h"

namespace lxv::cli {

void add_color_key_commands(CLI::App &) {}

} // namespace lxv::cli
