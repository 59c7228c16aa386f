// Reading a fuzz input as the arguments of a call: numbers from the front,
// then texts separated by NUL bytes.
#ifndef LXV_FUZZ_FUZZ_INPUT_H
#define LXV_FUZZ_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lxv::fuzz {

class Input {
public:
  Input(const uint8_t *data, std::size_t size)
      : p_(reinterpret_cast<const char *>(data)), n_(size) {}

  // A 16-bit little-endian integer; missing bytes read as 0.
  int16_t int16() {
    uint16_t v = 0;
    for (int i = 0; i < 2; ++i)
      v = static_cast<uint16_t>(v | (static_cast<uint16_t>(byte()) << (8 * i)));
    return static_cast<int16_t>(v);
  }

  // A 32-bit little-endian integer; missing bytes read as 0.
  uint32_t uint32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
      v |= static_cast<uint32_t>(byte()) << (8 * i);
    return v;
  }

  uint8_t byte() {
    if (n_ == 0)
      return 0;
    --n_;
    return static_cast<uint8_t>(*p_++);
  }

  // The bytes up to the next NUL (which is consumed) or the end.
  std::string_view text() {
    const void *nul = std::memchr(p_, '\0', n_);
    std::size_t len = nul ? static_cast<std::size_t>(static_cast<const char *>(nul) - p_) : n_;
    std::string_view t(p_, len);
    std::size_t used = nul ? len + 1 : len;
    p_ += used;
    n_ -= used;
    return t;
  }

  // All the remaining bytes, NULs included.
  std::string_view rest() {
    std::string_view t(p_, n_);
    p_ += n_;
    n_ = 0;
    return t;
  }

private:
  const char *p_;
  std::size_t n_;
};

} // namespace lxv::fuzz

#endif
