// The key state asks the C library for no memory once its connection to the
// X server is made, beyond the blocks that libX11 and libxcb make for each
// answer they read from the server, all freed before the call returns: a
// read asks two questions (which keys are down, which indicators are lit),
// and for each answer libX11 makes one block (its note of the request
// awaited) and libxcb two (the answer and its place in the queue). The
// counting malloc of malloc_count.cpp is linked in, so sanitizer builds,
// which replace malloc themselves, leave this program out.
#include "lexivor/lexivor.h"
#include "malloc_count.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The blocks libX11 and libxcb make for the two answers of one read.
constexpr uint64_t x_library_blocks_per_read = 2 * 3;

TEST(KeyAllocations, AReadMakesOnlyTheXLibrariesBlocksForItsAnswers) {
  if (!lxv::test::on_path("Xvfb"))
    GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
  auto server = lxv::test::Xvfb::start();
  ASSERT_TRUE(server) << "Xvfb did not start";
  setenv("DISPLAY", server->name().c_str(), 1);
  // The first reads connect and learn the keyboard.
  for (int i = 0; i < 3; ++i)
    GETSTATEOFKEY("CapsLock");
  ASSERT_EQ(lxv_key_source(), LXV_KEYS_X_SERVER);
  const char *names[] = {"CapsLock", "Alt", "Rshift", "Control", "NumLock", "", "no such key"};
  for (const char *name : names) {
    uint64_t before = lxv::malloc_count::allocations();
    GETSTATEOFKEY(name);
    EXPECT_EQ(lxv::malloc_count::allocations() - before, x_library_blocks_per_read) << name;
  }
  uint64_t before = lxv::malloc_count::allocations();
  lxv_key_source();
  EXPECT_EQ(lxv::malloc_count::allocations() - before, x_library_blocks_per_read);
  unsetenv("DISPLAY");
}

} // namespace
