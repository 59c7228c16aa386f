// Runs the lexivor command-line tool and collects what it prints.
#ifndef LXV_TESTS_CLI_RUNNER_H
#define LXV_TESTS_CLI_RUNNER_H

#include <string>
#include <vector>

namespace lxv::test {

struct CliResult {
  int exit_code; // 128 + the signal when a signal ended the tool
  std::string out, err;
  bool timed_out = false; // the tool was killed after the run's timeout
  long peak_kib = 0;      // the tool's peak resident memory, when measured
};

// Where the tool's standard output goes.
enum class CliOutput {
  file,        // a file, read back into out
  full_disk,   // /dev/full: every write fails with ENOSPC
  closed,      // no standard output at all
  broken_pipe, // a pipe whose reading end is already closed
  discarded,   // /dev/null: written and thrown away, out stays empty
};

struct CliRun {
  std::vector<std::string> args;
  std::string input;
  bool endless_input = false;   // input repeated, down a pipe, for as long as the tool reads
  bool input_directory = false; // standard input is a directory: every read fails (EISDIR)
  CliOutput output = CliOutput::file;
  bool ignore_sigpipe = false; // the tool starts with SIGPIPE ignored
  int timeout_seconds = 30;    // then the tool is killed
  // Measures the tool's peak resident memory through /usr/bin/time: a
  // process started straight from the tests reports the tests' own peak
  // when that is higher, but one started by a small process does not.
  // Under AddressSanitizer the tool then keeps little freed memory aside.
  bool measure_memory = false;
  // The tool's locale (LC_ALL), and with it the encoding it reads and
  // writes: the C locale, in which bytes pass as they are, unless a test
  // asks for another, so that no result depends on the machine's.
  std::string locale = "C";
};

CliResult run_cli(const CliRun &run);

// Runs the tool with args (no shell in between) and input on its standard
// input.
CliResult run_cli(const std::vector<std::string> &args, const std::string &input = "");

// The same in the locale named (LC_ALL), such as "C.UTF-8".
CliResult run_cli_in(const std::string &locale, const std::vector<std::string> &args,
                     const std::string &input = "");

} // namespace lxv::test

#endif
