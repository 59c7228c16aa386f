// A PNG file that is only a header: its signature, an IHDR chunk claiming a
// picture of any size, one IDAT chunk of a few bytes and IEND, each chunk
// with its right CRC, so that a reader gets past the header and finds out
// only from the picture data that the file holds no picture.
#ifndef LXV_TESTS_PNG_HEADER_H
#define LXV_TESTS_PNG_HEADER_H

#include <cstdint>
#include <fstream>
#include <string>

namespace lxv::test {

// The CRC-32 of PNG chunks (ISO 3309), bit by bit.
inline uint32_t png_crc(const std::string &bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

inline std::string png_be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

inline std::string png_chunk(const std::string &type, const std::string &data) {
  return png_be32(static_cast<uint32_t>(data.size())) + type + data +
         png_be32(png_crc(type + data));
}

// Writes the header-only PNG of an 8-bit RGB picture of width x height
// pixels to path (69 bytes).
inline void write_png_header(const std::string &path, uint32_t width, uint32_t height) {
  std::string ihdr = png_be32(width) + png_be32(height) + std::string("\x08\x02\x00\x00\x00", 5);
  std::string idat("\x78\x9c\x63\x60\x00\x00\x00\x02\x00\x01\x00\x00", 12);
  std::ofstream(path, std::ios::binary)
      << std::string("\x89PNG\r\n\x1a\n", 8) << png_chunk("IHDR", ihdr) << png_chunk("IDAT", idat)
      << png_chunk("IEND", "");
}

} // namespace lxv::test

#endif
