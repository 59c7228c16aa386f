// The key state asks the C library for no memory once its connection to the
// X server is made: its buffers for the requests and answers of a read are
// kept from one read to the next. The counting malloc of malloc_count.cpp is
// linked in, so sanitizer builds, which replace malloc themselves, leave
// this program out.
#include "lexivor/lexivor.h"
#include "malloc_count.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace {

TEST(KeyAllocations, AReadOnceConnectedAsksForNoMemory) {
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
    EXPECT_EQ(lxv::malloc_count::allocations() - before, 0U) << name;
  }
  uint64_t before = lxv::malloc_count::allocations();
  lxv_key_source();
  EXPECT_EQ(lxv::malloc_count::allocations() - before, 0U);
  unsetenv("DISPLAY");
}

} // namespace
