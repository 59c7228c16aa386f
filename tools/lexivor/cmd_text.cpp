#include "cli.h"

namespace lxv::cli {

void add_text_commands(CLI::App &) {}

} // namespace lxv::cli
