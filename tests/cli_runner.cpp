/*
 * Starts the command-line tool as a child process with its three standard streams set up as a run
 * asks, waits for it, and returns its exit status and what it wrote. The two shorter entry points
 * only fill in a run and pass it on. A fresh temporary directory holds the input, output, error
 * and memory files, which are read back once the child has ended and then removed. Endless input
 * comes from a second thread, which stops when the child's end of the pipe is gone, so it is
 * joined only after the child is reaped.
 */
#include "cli_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char **environ;

namespace lxv::test {

// A file that cannot be opened gives an empty string, so out is empty for runs whose output goes
// elsewhere.
static std::string slurp(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes text down fd again and again until the reader goes away.
static void feed_endlessly(int fd, std::string text) {
  // With no bytes to write the inner loop would never run, and the outer one would spin without
  // noticing that the reader had gone.
  if (text.empty())
    text.assign(1, '\n');
  for (;;) {
    const char *at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      ssize_t wrote = ::write(fd, at, left);
      if (wrote < 0 && errno == EINTR)
        continue;
      // With SIGPIPE ignored in this process, a vanished reader shows up here as a failed write.
      // This thread owns the descriptor and closes it.
      if (wrote <= 0) {
        ::close(fd);
        return;
      }
      // A pipe may take only part of the text, so the rest goes out in the next write.
      at += wrote;
      left -= static_cast<std::size_t>(wrote);
    }
  }
}

CliResult run_cli(const CliRun &run) {
  // A reader that goes away must show up here as EPIPE, not end the tests;
  // the tool gets SIGPIPE back at its default unless the run says otherwise.
  static const bool sigpipe_ignored = [] { return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR; }();
  (void)sigpipe_ignored;

  // mkdtemp writes the final name over the X's, so this must be a writable array; dir points into
  // it.
  char dir_template[] = "/tmp/lexivor-cli-XXXXXX";
  const char *dir = mkdtemp(dir_template);
  if (dir == nullptr)
    throw std::runtime_error("mkdtemp failed");
  std::string in_path = std::string(dir) + "/in", out_path = std::string(dir) + "/out",
              err_path = std::string(dir) + "/err";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int in_pipe[2] = {-1, -1}, out_pipe[2] = {-1, -1};
  if (run.endless_input) {
    // Close-on-exec keeps both original ends out of the tool; the copy that dup2 makes lacks the
    // flag and stays open.
    if (pipe2(in_pipe, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
  } else if (run.input_directory) {
    posix_spawn_file_actions_addopen(&actions, 0, dir, O_RDONLY | O_DIRECTORY, 0);
  } else {
    // The temporary stream is destroyed at the end of this statement, so the input is flushed
    // before the tool starts.
    std::ofstream(in_path, std::ios::binary) << run.input;
    posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  }
  switch (run.output) {
  case CliOutput::file:
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    break;
  case CliOutput::full_disk:
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    break;
  case CliOutput::discarded:
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    break;
  case CliOutput::closed:
    posix_spawn_file_actions_addclose(&actions, 1);
    break;
  case CliOutput::broken_pipe:
    if (pipe2(out_pipe, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed");
    ::close(out_pipe[0]);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    break;
  }
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // An ignored signal stays ignored across exec, so the default has to be restored explicitly.
  if (!run.ignore_sigpipe) {
    sigset_t to_default;
    sigemptyset(&to_default);
    sigaddset(&to_default, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &to_default);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  }

  std::string program = LXV_CLI_PATH, peak_path = std::string(dir) + "/peak";
  std::vector<std::string> copies;
  // The tool's path becomes an argument of time, and -o keeps the figure out of the tool's
  // standard error.
  if (run.measure_memory) {
    program = "/usr/bin/time";
    copies = {"-f", "%M", "-o", peak_path, LXV_CLI_PATH};
  }
  copies.insert(copies.end(), run.args.begin(), run.args.end());
  // These pointers refer into program and copies, so neither may change before the spawn.
  std::vector<char *> argv;
  argv.push_back(program.data());
  for (auto &a : copies)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  // The tool runs in the locale the run asks for (LC_ALL). Under
  // AddressSanitizer freed memory waits in a quarantine of up to 256 MB
  // before it is used again, which would count as the tool's own: a tool
  // whose memory is measured gets a small one.
  std::vector<std::string> variables;
  for (char **v = environ; *v != nullptr; ++v) {
    std::string_view variable(*v);
    if (variable.substr(0, 7) == "LC_ALL=" ||
        (run.measure_memory && variable.substr(0, 13) == "ASAN_OPTIONS="))
      continue;
    variables.emplace_back(*v);
  }
  variables.push_back("LC_ALL=" + run.locale);
  if (run.measure_memory) {
    const char *options = std::getenv("ASAN_OPTIONS");
    variables.push_back("ASAN_OPTIONS=" + std::string(options != nullptr ? options : "") +
                        (options != nullptr && *options != '\0' ? ":" : "") +
                        "quarantine_size_mb=1");
  }
  std::vector<char *> envp;
  for (auto &v : variables)
    envp.push_back(v.data());
  envp.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (out_pipe[1] >= 0)
    ::close(out_pipe[1]);
  std::thread feeder;
  // If this process kept a reading end, the feeder would block on a full pipe instead of failing,
  // and the join would hang.
  if (in_pipe[0] >= 0) {
    ::close(in_pipe[0]);
    // No thread is started after a failed spawn, since destroying a joinable one during the throw
    // below would terminate the tests.
    if (rc == 0)
      feeder = std::thread(feed_endlessly, in_pipe[1], run.input);
    else
      ::close(in_pipe[1]);
  }
  if (rc != 0)
    throw std::runtime_error("cannot start " + program);

  // Waits for the tool, polling, so that one that never ends is killed.
  int status = 0;
  bool timed_out = false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(run.timeout_seconds);
  for (;;) {
    pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid || (done < 0 && errno != EINTR))
      break;
    // After the kill the loop goes on until waitpid reaps the child; the flag keeps the signal
    // from being sent twice.
    if (!timed_out && std::chrono::steady_clock::now() > deadline) {
      timed_out = true;
      kill(pid, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (feeder.joinable())
    feeder.join();
  // A child ended by SIGPIPE (13) gives 141.
  CliResult r{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), slurp(out_path),
              slurp(err_path), timed_out, 0};
  if (run.measure_memory) {
    // After a failing tool, time's first line says so; its figure is last.
    std::string peak = slurp(peak_path);
    // Dropping the final newline lets rfind find the start of the last line: of "failed\n5120\n"
    // only "5120" is converted.
    while (!peak.empty() && peak.back() == '\n')
      peak.pop_back();
    r.peak_kib = std::atol(peak.c_str() +
                           (peak.rfind('\n') == std::string::npos ? 0 : peak.rfind('\n') + 1));
  }
  // Files that this run never created just make remove fail, which is ignored; rmdir needs the
  // directory empty.
  std::remove(peak_path.c_str());
  std::remove(in_path.c_str());
  std::remove(out_path.c_str());
  std::remove(err_path.c_str());
  rmdir(dir);
  return r;
}

CliResult run_cli(const std::vector<std::string> &args, const std::string &input) {
  CliRun run;
  run.args = args;
  run.input = input;
  return run_cli(run);
}

CliResult run_cli_in(const std::string &locale, const std::vector<std::string> &args,
                     const std::string &input) {
  CliRun run;
  run.args = args;
  run.input = input;
  run.locale = locale;
  return run_cli(run);
}

} // namespace lxv::test
