// Reversal in place.
//
// The text is reversed from both ends towards the middle: a piece from the
// front and a piece of the same size from the back are each turned round
// and put in each other's place, 32 bytes a piece with AVX2 (chosen at run
// time), else 8 bytes a piece, and the last bytes in the middle one by one.
// Every byte is read and written once, by loads and stores that lie wholly
// in the text: nothing outside it is touched, and the sanitizers check every
// access.
#include "text/reverse.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "frame/abi.h"
#include "lexivor/lexivor.h"
#include "text/common.h"
#include "text/simd.h"

namespace lxv {

namespace {

// Reverses s[i, j] (both included) 8 bytes a piece from each end, then
// byte by byte.
void reverse_words(char *s, std::size_t i, std::size_t j) {
  while (i + 16 <= j + 1) {
    uint64_t front, back;
    std::memcpy(&front, s + i, 8);
    std::memcpy(&back, s + j - 7, 8);
    front = __builtin_bswap64(front);
    back = __builtin_bswap64(back);
    std::memcpy(s + i, &back, 8);
    std::memcpy(s + j - 7, &front, 8);
    i += 8;
    j -= 8;
  }
  for (; i < j; ++i, --j)
    std::swap(s[i], s[j]);
}

#ifdef LXV_SIMD_X86_64

[[gnu::target("avx2")]] __m256i turned(__m256i v) {
  const __m256i within_lanes =
      _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10,
                       9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
  return _mm256_permute4x64_epi64(_mm256_shuffle_epi8(v, within_lanes), 0x4E);
}

[[gnu::target("avx2")]] void reverse_avx2(char *s, std::size_t length) {
  std::size_t i = 0, j = length - 1;
  while (i + 64 <= j + 1) {
    auto *front = reinterpret_cast<__m256i *>(s + i);
    auto *back = reinterpret_cast<__m256i *>(s + j - 31);
    __m256i f = _mm256_loadu_si256(front), b = _mm256_loadu_si256(back);
    _mm256_storeu_si256(front, turned(b));
    _mm256_storeu_si256(back, turned(f));
    i += 32;
    j -= 32;
  }
  reverse_words(s, i, j);
}

#endif

} // namespace

std::size_t reverse(char *s, std::size_t n) {
  std::size_t length = text_length(s, n);
  if (length < 2)
    return length;
#ifdef LXV_SIMD_X86_64
  static const bool avx2 = cpu_has_avx2();
  if (avx2 && length >= 64) {
    reverse_avx2(s, length);
    return length;
  }
#endif
  reverse_words(s, 0, length - 1);
  return length;
}

} // namespace lxv

extern "C" {

// Works in the caller's text alone, so calls may overlap freely.
LXV_API void LXV_CALL REVERSESTRING(char *lpString) {
  if (lpString != nullptr)
    lxv::reverse(lpString, lxv::to_nul);
}

LXV_API size_t LXV_CALL lxv_reverse(char *text, size_t length) {
  return text == nullptr ? 0 : lxv::reverse(text, length);
}

} // extern "C"
