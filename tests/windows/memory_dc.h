// A memory device context with a 32-bit top-down DIB section, all white, for
// drawing tests whose pixels are read back directly.
#ifndef LXV_TESTS_WINDOWS_MEMORY_DC_H
#define LXV_TESTS_WINDOWS_MEMORY_DC_H

#include <cstdint>
#include <cstring>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace lxv::wine {

struct MemoryDc {
  static constexpr int width = 240, height = 100;
  HDC dc = CreateCompatibleDC(nullptr);
  uint32_t *pixels = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old_bitmap = nullptr;

  MemoryDc() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    pixels = static_cast<uint32_t *>(bits);
    old_bitmap = SelectObject(dc, bitmap);
    clear();
  }
  ~MemoryDc() {
    SelectObject(dc, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  MemoryDc(const MemoryDc &) = delete;
  MemoryDc &operator=(const MemoryDc &) = delete;

  void clear() {
    GdiFlush();
    std::memset(pixels, 0xFF, sizeof(uint32_t) * width * height);
  }
  // A pixel as a COLORREF (0x00BBGGRR); the DIB holds 0x00RRGGBB.
  static uint32_t colorref(uint32_t pixel) {
    return ((pixel & 0xFF) << 16) | (pixel & 0xFF00) | ((pixel >> 16) & 0xFF);
  }
  // How many pixels have exactly that colour.
  int count(uint32_t color) const {
    GdiFlush();
    int n = 0;
    for (int i = 0; i < width * height; ++i)
      n += colorref(pixels[i] & 0x00FFFFFF) == color;
    return n;
  }
  // The leftmost and rightmost columns holding a pixel that is not white;
  // -1, -1 for a blank surface.
  void ink_columns(int &left, int &right) const {
    GdiFlush();
    left = right = -1;
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y)
        if ((pixels[y * width + x] & 0x00FFFFFF) != 0x00FFFFFF) {
          if (left < 0)
            left = x;
          right = x;
          break;
        }
  }
  bool same_pixels(const MemoryDc &other) const {
    GdiFlush();
    return std::memcmp(pixels, other.pixels, sizeof(uint32_t) * width * height) == 0;
  }
};

} // namespace lxv::wine

#endif
