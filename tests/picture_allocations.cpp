// A PNG file whose header claims a picture beyond the size limit is refused
// from its header, and one whose other chunks claim much takes no room for
// them: the call takes no room for the picture. A header-only
// file of 69 bytes claiming 32767 x 32767 pixels would otherwise cost 3 GB
// before its missing picture data showed. Requests of more than 16 MiB fail
// here, so that a reader which does ask for the room fails quickly.
#include "lexivor/surface.h"
#include "malloc_count.h"
#include "png_header.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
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

// A file of 44 bytes whose text, palette-suggestion or compressed-text
// chunk claims 2 GiB (and holds three bytes) is no whole picture: reading
// its size or the picture fails without setting room aside for the claim.
TEST(PictureAllocations, AChunkClaimingGigabytesTakesNoRoom) {
  const std::string path =
      ::testing::TempDir() + "lexivor-claims-" + std::to_string(getpid()) + ".png";
  std::string ihdr =
      lxv::test::png_be32(2) + lxv::test::png_be32(2) + std::string("\x08\x02\x00\x00\x00", 5);
  for (const char *type : {"tEXt", "zTXt", "iTXt", "sPLT", "iCCP", "prIv"}) {
    SCOPED_TRACE(type);
    std::string file = std::string("\x89PNG\r\n\x1a\n", 8) + lxv::test::png_chunk("IHDR", ihdr) +
                       lxv::test::png_be32(0x7FFFFFF0u) + type + "abc";
    ASSERT_EQ(file.size(), 44U);
    std::ofstream(path, std::ios::binary) << file;
    lxv::malloc_count::refuse_above(16 << 20);
    lxv::malloc_count::reset_largest_request();
    int32_t width = 0, height = 0;
    lxv_hdc dc = 4242;
    int32_t sized = lxv_surface_png_size(path.c_str(), &width, &height);
    int32_t loaded = lxv_surface_load_png(path.c_str(), 0, &dc);
    std::size_t largest = lxv::malloc_count::largest_request();
    lxv::malloc_count::refuse_above(0);
    EXPECT_EQ(sized, LXV_E_IO);
    EXPECT_EQ(loaded, LXV_E_IO);
    EXPECT_LT(largest, kRoomForTheHeader);
  }
  std::remove(path.c_str());
}

// A whole picture with a text of 1 MiB and a compressed text that inflates
// to 64 MiB loads as the same picture without them, and the texts take no
// room.
TEST(PictureAllocations, TextChunksOfAWholePictureTakeNoRoom) {
  const std::string plain =
      ::testing::TempDir() + "lexivor-plain-" + std::to_string(getpid()) + ".png";
  const std::string texts =
      ::testing::TempDir() + "lexivor-texts-" + std::to_string(getpid()) + ".png";
  lxv_hdc dc{};
  ASSERT_EQ(lxv_surface_create_image(5, 3, 96, 0x336699, &dc), LXV_OK);
  ASSERT_EQ(lxv_surface_save_png(dc, plain.c_str()), LXV_OK);
  lxv_surface_delete(dc);
  std::ifstream in(plain, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string zeros(64 << 20, '\0');
  uLongf packed_size = compressBound(zeros.size());
  std::string packed(packed_size, '\0');
  ASSERT_EQ(compress2(reinterpret_cast<Bytef *>(packed.data()), &packed_size,
                      reinterpret_cast<const Bytef *>(zeros.data()), zeros.size(), 9),
            Z_OK);
  packed.resize(packed_size);
  std::string chunks =
      lxv::test::png_chunk("tEXt", "Comment" + std::string(1, '\0') + std::string(1 << 20, 'x')) +
      lxv::test::png_chunk("zTXt", "Comment" + std::string(2, '\0') + packed);
  bytes.insert(8 + 25, chunks); // after the signature and the header
  std::ofstream(texts, std::ios::binary) << bytes;
  lxv::malloc_count::refuse_above(16 << 20);
  lxv::malloc_count::reset_largest_request();
  lxv_hdc loaded{};
  int32_t result = lxv_surface_load_png(texts.c_str(), 0, &loaded);
  std::size_t largest = lxv::malloc_count::largest_request();
  lxv::malloc_count::refuse_above(0);
  ASSERT_EQ(result, LXV_OK);
  EXPECT_LT(largest, kRoomForTheHeader);
  uint32_t color = 0;
  EXPECT_EQ(lxv_surface_pixel(loaded, 4, 2, &color), LXV_OK);
  EXPECT_EQ(color, 0x336699U);
  lxv_surface_delete(loaded);
  std::remove(plain.c_str());
  std::remove(texts.c_str());
}

} // namespace
