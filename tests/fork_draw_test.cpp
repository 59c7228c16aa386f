// A process that forks while other threads draw gets a child that can draw:
// the locks of the handle table, the fonts and the traces are never left
// held, in the child, by a thread that the fork did not copy.
#include "lexivor/lexivor.h"
#include "lexivor/surface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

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

TEST(Fork, ChildOfAProcessWithDrawingThreadsCanDraw) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> drawers;
  for (int t = 0; t < 4; ++t)
    drawers.emplace_back([&stop, t] {
      lxv_hdc picture{}, trace{};
      lxv_surface_create_image(64, 32, 96, 0xFFFFFF, &picture);
      lxv_surface_create_trace(picture, &trace);
      for (long i = 0; !stop.load(std::memory_order_relaxed); ++i) {
        lxv_hdc dc = i % 2 == 0 ? picture : trace;
        SUPERPRINT(dc, 4, 4, "Drawing", t % 2 == 0 ? "Arial" : "Times New Roman", "italic",
                   "raised", "center", static_cast<int16_t>(8 + i % 5), 0x0000FF, 0x808080,
                   static_cast<int16_t>(i % 90));
        lxv_surface_clear_trace(trace);
      }
      lxv_surface_delete(trace);
      lxv_surface_delete(picture);
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));

  int hung = 0, failed = 0;
  for (int round = 0; round < 50; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
      _exit(child_draws() ? 0 : 1);
    int status = wait_bounded(child, std::chrono::seconds(10));
    hung += status == -1;
    failed += status > 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  stop = true;
  for (auto &d : drawers)
    d.join();
  EXPECT_EQ(hung, 0) << "children that did not end within 10 s";
  EXPECT_EQ(failed, 0) << "children that could not draw";
}

} // namespace
