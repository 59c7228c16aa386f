// A PNG file whose header claims a picture beyond the size limit is refused
// from its header: the call takes no room for the picture. A header-only
// file of 69 bytes claiming 32767 x 32767 pixels would otherwise cost 3 GB
// before its missing picture data showed. Requests of more than 16 MiB fail
// here, so that a reader which does ask for the room fails quickly.
#include "lexivor/surface.h"
#include "malloc_count.h"
#include "png_header.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kRoomForTheHeader = 1 << 20;

TEST(PictureAllocations, AnOversizedPngIsRefusedFromItsHeader) {
  const std::string path =
      ::testing::TempDir() + "lexivor-oversized-" + std::to_string(getpid()) + ".png";
  const uint32_t sizes[][2] = {{32767, 32767}, {8193, 8192}, {32767, 2049}, {40000, 1}};
  for (const auto &size : sizes) {
    lxv::test::write_png_header(path, size[0], size[1]);
    lxv_hdc dc = 4242;
    lxv::malloc_count::refuse_above(16 << 20);
    lxv::malloc_count::reset_largest_request();
    int32_t result = lxv_surface_load_png(path.c_str(), 0, &dc);
    std::size_t largest = lxv::malloc_count::largest_request();
    lxv::malloc_count::refuse_above(0);
    EXPECT_EQ(result, LXV_E_RANGE) << size[0] << " x " << size[1];
    EXPECT_LT(largest, kRoomForTheHeader) << size[0] << " x " << size[1];
    EXPECT_EQ(dc, 4242) << "left as it was";
  }
  std::remove(path.c_str());
}

} // namespace
