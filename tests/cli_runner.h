// Runs the lexivor command-line tool and collects what it prints.
#ifndef LXV_TESTS_CLI_RUNNER_H
#define LXV_TESTS_CLI_RUNNER_H

#include <string>
#include <vector>

namespace lxv::test {

struct CliResult {
  int exit_code;
  std::string out, err;
};

// Runs the tool with args (no shell in between) and input on its standard
// input.
CliResult run_cli(const std::vector<std::string> &args, const std::string &input = "");

} // namespace lxv::test

#endif
