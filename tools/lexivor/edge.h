// The tool's edge with the user's encoding: the codec of the run, and the
// end of a run on a text that cannot cross it. Used by the tool's own files.
#ifndef LXV_TOOLS_EDGE_H
#define LXV_TOOLS_EDGE_H

#include "encoding.h"

#include <CLI/CLI.hpp>

#include <string>

namespace lxv::cli {

// The codec of the run, opened at its first use, once the command line has
// been read: that of --encoding when it was given, else the locale's. A
// name that opens none leaves the run in bytes, for from_user() to report.
const encoding::Codec &codec();

// Registers --encoding on a command.
void add_encoding_option(CLI::App *cmd);

// A text that cannot cross the edge, or an input that cannot be read, ends
// the run after what came before it: "lexivor: WHERE: MESSAGE", exit 1.
[[noreturn]] void end_run(const std::string &where, const std::string &message);

// The same without a place: "lexivor: MESSAGE", exit 1.
[[noreturn]] void end_run(const std::string &message);

// The same for a text read, told how to name its encoding when its bytes
// are not in the one it was read in.
[[noreturn]] void cannot_read(const std::string &where, const encoding::Failure &failure);

} // namespace lxv::cli

#endif
