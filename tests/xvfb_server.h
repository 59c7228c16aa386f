// Helpers of the tests that need an X server or a process of their own: a
// private Xvfb, programs run to their end, and a piece of a test run in a
// child process that is killed when it does not end in time.
#ifndef LXV_TESTS_XVFB_SERVER_H
#define LXV_TESTS_XVFB_SERVER_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace lxv::test {

using namespace std::chrono_literals;

inline bool on_path(const std::string &program) {
  const char *path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos)
      end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// The folder of the local X servers' sockets, made as the system makes it at
// boot (world-writable, sticky) where this machine has none yet: a test that
// binds a display socket of its own needs it whether or not an X server ran
// before.
inline bool make_x_socket_folder() {
  const char *folder = "/tmp/.X11-unix";
  if (mkdir(folder, 01777) == 0)
    return chmod(folder, 01777) == 0;
  return errno == EEXIST;
}

// Runs a program with the given arguments, its output discarded, and
// returns its exit status.
inline int run(const std::vector<std::string> &args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> copies(args);
  std::vector<char *> argv;
  for (auto &a : copies)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0)
    return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A private Xvfb, on a free display number that the server picks itself
// (or on a given one), stopped by its process id.
class Xvfb {
public:
  static std::optional<Xvfb> start(int number = -1) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
      return std::nullopt;
    std::vector<std::string> args = {"Xvfb"};
    if (number >= 0)
      args.push_back(std::string(":").append(std::to_string(number)));
    for (const char *a :
         {"-displayfd", "3", "-screen", "0", "320x240x24", "-nolisten", "tcp", "-noreset"})
      args.emplace_back(a);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::vector<char *> argv;
    for (auto &a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      return std::nullopt;
    }
    // The server writes its display number once it accepts connections.
    std::string text;
    pollfd p{fds[0], POLLIN, 0};
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline &&
           poll(&p, 1, 100) >= 0) {
      char buf[16];
      if ((p.revents & (POLLIN | POLLHUP)) == 0)
        continue;
      ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0)
        break;
      text.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    Xvfb server(pid);
    if (text.find('\n') == std::string::npos)
      return std::nullopt;
    server.number_ = std::stoi(text);
    return server;
  }

  Xvfb(Xvfb &&other) noexcept : pid_(other.pid_), number_(other.number_) { other.pid_ = -1; }
  Xvfb &operator=(Xvfb &&other) noexcept {
    if (this != &other) {
      stop();
      pid_ = other.pid_;
      number_ = other.number_;
      other.pid_ = -1;
    }
    return *this;
  }
  Xvfb(const Xvfb &) = delete;
  Xvfb &operator=(const Xvfb &) = delete;
  ~Xvfb() { stop(); }

  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

  int number() const { return number_; }
  std::string name() const { return std::string(":").append(std::to_string(number_)); }

private:
  explicit Xvfb(pid_t pid) : pid_(pid) {}
  pid_t pid_;
  int number_ = -1;
};

// What finish_process answers when the piece did not end in time.
constexpr int kHung = -1;

// Starts body in a child process of its own (a process group of its own, so
// that whatever it starts goes with it), which leaves with body's result:
// with _exit, or with exit (static destructors and exit handlers run) when
// exit_normally is set. Answers its process id, or -1.
inline pid_t start_process(const std::function<int()> &body, bool exit_normally = false) {
  pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    int result = body();
    if (exit_normally)
      std::exit(result);
    _exit(result);
  }
  if (pid > 0)
    setpgid(pid, pid);
  return pid;
}

// Waits for a process of start_process and answers its result, or kHung
// when it did not end within bound (its group is killed), or 128 plus the
// signal that ended it.
inline int finish_process(pid_t pid, std::chrono::milliseconds bound) {
  if (pid < 0)
    return -2;
  auto until = std::chrono::steady_clock::now() + bound;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      kill(-pid, SIGKILL);
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return kHung;
    }
    std::this_thread::sleep_for(10ms);
  }
  if (WIFSIGNALED(status))
    return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// Runs body in a process of its own to its end, at most for bound.
inline int in_process(const std::function<int()> &body, std::chrono::milliseconds bound,
                      bool exit_normally = false) {
  return finish_process(start_process(body, exit_normally), bound);
}

} // namespace lxv::test

#endif
