// A process that forks while other threads draw gets a child that can draw:
// the locks of the handle table, the fonts and the traces are never left
// held, in the child, by a thread that the fork did not copy, and no
// once-only making of them is left half done.
#include "lexivor/lexivor.h"
#include "lexivor/surface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Draws once on a device context of its own and tells whether the call made
// and deleted its font and left the picture drawn on.
bool child_draws() {
  lxv_hdc dc{};
  if (lxv_surface_create_image(40, 20, 96, 0xFFFFFF, &dc) != LXV_OK)
    return false;
  std::size_t handles = lxv_surface_live_handles();
  SUPERPRINT(dc, 2, 2, "Ag", "Arial", "bold", "plain", "left", 10, 0x000000, 0x808080, 0);
  bool inked = false;
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 40; ++x) {
      uint32_t color = 0xFFFFFF;
      lxv_surface_pixel(dc, x, y, &color);
      inked = inked || color != 0xFFFFFF;
    }
  return inked && lxv_surface_live_handles() == handles && lxv_surface_delete(dc) == LXV_OK;
}

// The child's exit status, or -1 when it has not ended within the bound
// (it is killed then).
int wait_bounded(pid_t child, std::chrono::milliseconds bound) {
  auto until = std::chrono::steady_clock::now() + bound;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Forks rounds times while four threads draw (from their first call on, so
// that the fork also meets the first making of the fonts, the stock font and
// the trace registry) and spinners more keep every core busy; each child
// must draw and end. Answers the children that hung, or those that could not
// draw times 10000.
int fork_while_drawing(int spinners, int rounds) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  for (int s = 0; s < spinners; ++s)
    threads.emplace_back([&stop] {
      for (volatile unsigned long n = 0; !stop.load(std::memory_order_relaxed);)
        n = n + 1;
    });
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&stop, t] {
      for (long i = 0; !stop.load(std::memory_order_relaxed); ++i) {
        lxv_hdc picture{}, trace{};
        lxv_surface_create_image(64, 32, 96, 0xFFFFFF, &picture);
        lxv_surface_create_trace(picture, &trace);
        for (int j = 0; j < 20 && !stop.load(std::memory_order_relaxed); ++j) {
          lxv_hdc dc = j % 2 == 0 ? picture : trace;
          SUPERPRINT(dc, 4, 4, "Drawing", t % 2 == 0 ? "Arial" : "Times New Roman", "italic",
                     "raised", "center", static_cast<int16_t>(8 + (i + j) % 5), 0x0000FF, 0x808080,
                     static_cast<int16_t>(j % 90));
          lxv_surface_clear_trace(trace);
        }
        lxv_surface_delete(trace);
        lxv_surface_delete(picture);
      }
    });
  int hung = 0, failed = 0;
  for (int round = 0; round < rounds; ++round) {
    pid_t child = fork();
    if (child < 0)
      break;
    if (child == 0)
      _exit(child_draws() ? 0 : 1);
    int status = wait_bounded(child, std::chrono::seconds(10));
    hung += status == -1;
    failed += status > 0;
  }
  stop = true;
  for (auto &t : threads)
    t.join();
  return hung + 10000 * failed;
}

// On every core the machine gives the test, and on two of them (where a
// fork most often meets another thread inside a lock), each in a process of
// its own: 200 forks on every core and 1,000 on two, or LXV_FORK_ROUNDS each.
TEST(Fork, ChildOfAProcessWithDrawingThreadsCanDraw) {
#if defined(__SANITIZE_ADDRESS__)
  // GCC 12's AddressSanitizer takes no lock of its allocator around a fork:
  // a child may wait for ever in malloc on a lock another thread held
  // (seen in FcValueSave's strdup). ThreadSanitizer's build runs it.
  GTEST_SKIP() << "AddressSanitizer's allocator is not fork-safe with other threads allocating";
#endif
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  for (int cores : {CPU_COUNT(&all), 2}) {
    SCOPED_TRACE(std::to_string(cores) + " cores");
    pid_t runner = fork();
    ASSERT_GE(runner, 0);
    if (runner == 0) {
      cpu_set_t some;
      CPU_ZERO(&some);
      for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < cores; ++c)
        if (CPU_ISSET(c, &all)) {
          CPU_SET(c, &some);
          ++taken;
        }
      sched_setaffinity(0, sizeof some, &some);
      const char *asked = std::getenv("LXV_FORK_ROUNDS");
      int rounds = asked != nullptr ? std::atoi(asked) : cores == 2 ? 1000 : 200;
      int result = fork_while_drawing(cores, rounds);
      _exit(result == 0 ? 0 : result < 10000 ? 1 : 2);
    }
    int status = wait_bounded(runner, std::chrono::seconds(600));
    EXPECT_EQ(status, 0) << "1: a child that did not end within 10 s, 2: a child that could not "
                            "draw; -1: the forking process hung";
  }
}

} // namespace
