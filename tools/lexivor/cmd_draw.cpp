#include "cli.h"

namespace lxv::cli {

void add_draw_commands(CLI::App &) {}

} // namespace lxv::cli
