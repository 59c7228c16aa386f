// The key state against a real X server: a private Xvfb, driven by xdotool.
// The server runs with -noreset: without it, it resets whenever its last
// client (such as xdotool) leaves, and forgets every key and lock state.
#include "cases/color_key_cases.h"
#include "cli_runner.h"
#include "lexivor/lexivor.hpp"
#include "shared_library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: the X headers define macros (None, Bool, Status) that other headers
// use as names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

extern char **environ;

namespace {

using namespace std::chrono_literals;
using lxv::cases::KeyAction;

bool on_path(const std::string &program) {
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

// Runs a program with the given arguments, its output discarded, and
// returns its exit status.
int run(const std::vector<std::string> &args) {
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
    for (const char *a : {"-displayfd", "3", "-screen", "0", "320x240x24", "-nolisten", "tcp",
                          "-noreset"})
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

class KeyOnXServer : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char *tool : {"Xvfb", "xdotool"})
      if (!on_path(tool))
        GTEST_SKIP() << tool << " is not installed (Debian packages xvfb and xdotool)";
    server_ = Xvfb::start();
    ASSERT_TRUE(server_) << "Xvfb did not start";
    setenv("DISPLAY", server_->name().c_str(), 1);
    prepare_server();
  }

  void TearDown() override {
    if (display_ != nullptr)
      XCloseDisplay(display_);
    display_ = nullptr;
    server_.reset();
    unsetenv("DISPLAY");
  }

  // The test's own connection tells the key codes of the keys. A stock
  // server tracks no Scroll Lock state (the key is bound to no modifier);
  // bind it, as users do who want Scroll Lock to work under X.
  void prepare_server() {
    display_ = XOpenDisplay(server_->name().c_str());
    ASSERT_NE(display_, nullptr);
    KeyCode scroll = XKeysymToKeycode(display_, XK_Scroll_Lock);
    ASSERT_NE(scroll, 0);
    XModifierKeymap *map = XGetModifierMapping(display_);
    map = XInsertModifiermapEntry(map, scroll, Mod3MapIndex);
    ASSERT_EQ(XSetModifierMapping(display_, map), MappingSuccess);
    XFreeModifiermap(map);
    XSync(display_, False);
  }

  // Presses, releases or taps a key by its code: xdotool given a key name
  // also presses the left twin of a right-hand modifier.
  void drive(KeyAction action, const char *key) {
    KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key));
    ASSERT_NE(code, 0) << key;
    const char *verb = action == KeyAction::down ? "keydown" : action == KeyAction::up ? "keyup"
                                                                                        : "key";
    ASSERT_EQ(run({"xdotool", verb, std::to_string(code)}), 0) << verb << " " << key;
  }

  // Waits briefly for the server to show the expected state, then checks
  // every key name against it.
  void expect_state(uint8_t expected, const std::string &step) {
    SCOPED_TRACE(step);
    auto *state = LXV_EXPORT(GETSTATEOFKEY);
    auto answers = [&] {
      for (const auto &c : lxv::cases::key_name_cases)
        if (state(c.name) != ((expected & c.bit) != 0 ? -1 : 0))
          return false;
      return true;
    };
    for (auto until = std::chrono::steady_clock::now() + 2s;
         !answers() && std::chrono::steady_clock::now() < until;)
      std::this_thread::sleep_for(10ms);
    for (const auto &c : lxv::cases::key_name_cases)
      EXPECT_EQ(state(c.name), (expected & c.bit) != 0 ? -1 : 0) << "name \"" << c.name << "\"";
    EXPECT_EQ(state(nullptr), (expected & lxv::cases::kScrollLock) != 0 ? -1 : 0);
    EXPECT_EQ(LXV_EXPORT(lxv_key_source)(), LXV_KEYS_X_SERVER);
  }

  std::optional<Xvfb> server_;
  Display *display_ = nullptr;
};

TEST_F(KeyOnXServer, EveryNameAnswersWhatTheKeyboardDoes) {
  expect_state(0, "a fresh server");
  for (const auto &step : lxv::cases::key_steps) {
    drive(step.action, step.key);
    const char *verb = step.action == KeyAction::down ? "down " : step.action == KeyAction::up ? "up "
                                                                                                : "tap ";
    expect_state(step.expected, verb + std::string(step.key));
  }
}

TEST_F(KeyOnXServer, CppAndCommandLine) {
  drive(KeyAction::tap, "Caps_Lock");
  drive(KeyAction::down, "Control_R");
  expect_state(lxv::cases::kCapsLock | lxv::cases::kControl, "caps on, right ctrl held");
  EXPECT_TRUE(lexivor::key_state("CapsLock"));
  EXPECT_TRUE(lexivor::key_state("control"));
  EXPECT_FALSE(lexivor::key_state("Lshift"));
  EXPECT_TRUE(lexivor::key_state(std::string_view("CapsLockX", 8))); // the first 8 bytes
  EXPECT_EQ(lexivor::key_source(), lexivor::KeySource::x_server);
  auto r = lxv::test::run_cli({"key", "capslock", "--verbose"});
  EXPECT_EQ(r.out, "-1 (from the X server)\n");
  EXPECT_EQ(lxv::test::run_cli({"key", "-"}, "CapsLock\nAlt\nControl\nShift\n").out,
            "-1\n0\n-1\n0\n");
  drive(KeyAction::up, "Control_R");
}

// Several threads asking at once share the one connection and all get the
// keyboard's answer.
TEST_F(KeyOnXServer, CallsFromSeveralThreads) {
  drive(KeyAction::tap, "Num_Lock");
  expect_state(lxv::cases::kNumLock, "num lock on");
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i)
        wrong += (GETSTATEOFKEY("NumLock") != -1) + (GETSTATEOFKEY("CapsLock") != 0);
    });
  for (auto &t : threads)
    t.join();
  EXPECT_EQ(wrong.load(), 0);
}

// The server goes away: the library answers 0 and the program carries on;
// when a server answers at that display again, the library uses it.
TEST_F(KeyOnXServer, SurvivesTheServerGoingAway) {
  // The server comes back at the same number, so it runs at a number that
  // the servers picking their own (those of tests running at the same time)
  // never reach, and no other server can take it while this one is down.
  XCloseDisplay(display_);
  display_ = nullptr;
  server_.reset();
  for (int n = 400 + getpid() % 400, tries = 0; !server_ && tries < 40; ++n, ++tries)
    server_ = Xvfb::start(n);
  ASSERT_TRUE(server_) << "Xvfb did not start at a high display number";
  setenv("DISPLAY", server_->name().c_str(), 1);
  prepare_server();

  drive(KeyAction::tap, "Caps_Lock");
  expect_state(lxv::cases::kCapsLock, "caps on");
  int number = server_->number();
  XCloseDisplay(display_);
  display_ = nullptr;
  server_->stop();

  EXPECT_EQ(GETSTATEOFKEY("CapsLock"), 0);
  EXPECT_NE(lxv_key_source(), LXV_KEYS_X_SERVER);
  EXPECT_EQ(GETSTATEOFKEY("CapsLock"), 0);

  server_ = Xvfb::start(number);
  ASSERT_TRUE(server_) << "Xvfb did not start again on :" << number;
  prepare_server();
  drive(KeyAction::tap, "Caps_Lock");
  // The library tries a server that did not answer again after a second.
  auto until = std::chrono::steady_clock::now() + 5s;
  while (GETSTATEOFKEY("CapsLock") != -1 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(50ms);
  expect_state(lxv::cases::kCapsLock, "caps on at the new server");
}

// A program that unloads the library leaves libX11 with no handler that
// points into the unloaded code.
TEST_F(KeyOnXServer, UnloadingGivesTheErrorHandlerBack) {
  // A private copy of the library, so that unloading it really unloads it.
  std::string copy = "/tmp/lexivor-unload-" + std::to_string(getpid()) + ".so";
  ASSERT_EQ(run({"cp", LXV_SHARED_LIBRARY_PATH, copy}), 0);
  void *lib = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  std::remove(copy.c_str());
  ASSERT_NE(lib, nullptr) << dlerror();
  auto *state = reinterpret_cast<decltype(&GETSTATEOFKEY)>(dlsym(lib, "GETSTATEOFKEY"));
  ASSERT_NE(state, nullptr);
  drive(KeyAction::tap, "Caps_Lock");
  auto until = std::chrono::steady_clock::now() + 2s;
  while (state("CapsLock") != -1 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(10ms);
  ASSERT_EQ(state("CapsLock"), -1);
  ASSERT_EQ(dlclose(lib), 0);

  XIOErrorHandler current = XSetIOErrorHandler(nullptr);
  XSetIOErrorHandler(current);
  Dl_info info;
  EXPECT_NE(dladdr(reinterpret_cast<void *>(current), &info), 0)
      << "the I/O error handler points into unloaded code";
}

} // namespace
