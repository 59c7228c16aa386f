// The key state when DISPLAY names a server that takes connections and never
// answers: a Unix socket at an X display's place that the test listens on
// and never reads. The key reader must give up on it (every key off) within
// a few seconds, and no caller, in any thread, may wait on it for long. Each
// test runs its calls in a process of its own, so that a hang ends as a
// failure.
#include "cli_runner.h"
#include "lexivor/lexivor.h"
#include "xvfb_server.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class SilentServer : public ::testing::Test {
protected:
  // A display number that no server of this machine uses: its socket file
  // is bound here, so none can be made there while the test runs.
  void SetUp() override {
    ASSERT_TRUE(lxv::test::make_x_socket_folder()) << "cannot make /tmp/.X11-unix";
    for (int n = 800 + getpid() % 400, tries = 0; fd_ < 0 && tries < 100; ++n, ++tries) {
      std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
      int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      ASSERT_GE(fd, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
      if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
          listen(fd, 128) == 0) {
        fd_ = fd;
        path_ = path;
        display_ = std::string(":").append(std::to_string(n));
      } else {
        close(fd);
      }
    }
    ASSERT_GE(fd_, 0) << "no free display socket under /tmp/.X11-unix";
    setenv("DISPLAY", display_.c_str(), 1);
  }

  void TearDown() override {
    if (fd_ >= 0) {
      close(fd_);
      unlink(path_.c_str());
    }
    unsetenv("DISPLAY");
  }

  int fd_ = -1;
  std::string path_, display_;
};

// Seconds since start, rounded up.
int seconds_since(Clock::time_point start) {
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(Clock::now() - start).count());
}

TEST_F(SilentServer, ACallComesBackOff) {
  int result = lxv::test::in_process(
      [] {
        auto start = Clock::now();
        if (GETSTATEOFKEY("CapsLock") != 0)
          return 1;
        if (lxv_key_source() == LXV_KEYS_X_SERVER)
          return 2;
        return seconds_since(start) <= 4 ? 0 : 3;
      },
      20s);
  EXPECT_EQ(result, 0) << "1: not off, 2: from the X server, 3: over 4 s; -1: a hang";
}

// Threads that ask at once all come back, none waiting long on another's
// wait for the server.
TEST_F(SilentServer, CallsFromManyThreadsAllComeBack) {
  int result = lxv::test::in_process(
      [] {
        std::atomic<int> wrong{0}, slow{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
          threads.emplace_back([&] {
            while (!go.load())
              std::this_thread::yield();
            auto start = Clock::now();
            wrong += GETSTATEOFKEY("NumLock") != 0;
            slow += seconds_since(start) > 4;
          });
        go = true;
        for (auto &t : threads)
          t.join();
        return wrong.load() != 0 ? 1 : slow.load() != 0 ? 2 : 0;
      },
      30s);
  EXPECT_EQ(result, 0) << "1: a key not off, 2: a call over 4 s; -1: a hang";
}

TEST_F(SilentServer, TheCommandLineEnds) {
  int result = lxv::test::in_process(
      [] {
        auto r = lxv::test::run_cli({"key", "CapsLock"});
        return r.exit_code == 0 && r.out == "0\n" ? 0 : 1;
      },
      20s);
  EXPECT_EQ(result, 0) << "1: not \"0\"; -1: a hang";
}

// A fork while another thread waits on the silent server waits for that
// read to end: the child's reader is free, and the child reads the keyboard
// of the server its DISPLAY names.
TEST_F(SilentServer, AForkWaitsForAReadInProgress) {
  if (!lxv::test::on_path("Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  auto server = lxv::test::Xvfb::start();
  ASSERT_TRUE(server) << "Xvfb did not start";
  std::string name = server->name();
  int result = lxv::test::in_process(
      [&] {
        std::thread waiting([] { GETSTATEOFKEY("CapsLock"); });
        std::this_thread::sleep_for(200ms);
        int child = lxv::test::in_process(
            [&] {
              setenv("DISPLAY", name.c_str(), 1);
              return lxv_key_source() == LXV_KEYS_X_SERVER ? 0 : 1;
            },
            10s);
        waiting.join();
        return child;
      },
      20s);
  EXPECT_EQ(result, 0) << "1: the child read no X server; -1: a hang";
}

} // namespace
