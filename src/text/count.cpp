// Word and break counting.
//
// The portable path is the byte loop of count_words_bytes and
// count_breaks_bytes. On x86-64 processors with AVX2 the same rule runs 64
// bytes at a time, in one block walk (count_walk.h) compiled here twice: for
// AVX2, where a block is two 32-byte registers, and for AVX-512BW, where it
// is one; the widest that the processor runs is chosen once, at the first
// count. The walk takes the line in 64-byte aligned blocks, from the one
// that holds its first byte to the one that holds its end, four at a time
// where the line covers them whole, each classified into a mask of word
// characters and a mask of terminators, and counts the words and breaks of a
// block from the masks. Every block of a NUL-ended line is loaded where it
// lies: its first and last blocks may hold bytes before the line or after
// its end, which are read but never counted, and no aligned block (nor any
// four that the walk takes at once) crosses a page. A line with a length
// reads nothing outside it: a block that the length does not cover whole is
// classified from a copy of its bytes in the line. The sanitizer and fuzz
// builds run this walk too; only the loads of whole blocks are exempt from
// their checks.
#include "text/count.h"

#include <cstdint>
#include <cstring>

#include "frame/abi.h"
#include "frame/chars.h"
#include "lexivor/lexivor.h"
#include "text/simd.h"

namespace lxv {

namespace {

inline bool is_terminator(unsigned char c) { return c == 0x00 || c == 0x0D; }

} // namespace

std::size_t count_words_bytes(const char *s, std::size_t n) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  std::size_t words = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < n && !is_terminator(p[i]); ++i) {
    bool word_char = !is_blank(p[i]);
    words += word_char && !in_word;
    in_word = word_char;
  }
  return words;
}

std::size_t count_breaks_bytes(const char *s, std::size_t n) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < n && !is_terminator(p[i]); ++i)
    breaks += is_blank(p[i]);
  return breaks;
}

#ifdef LXV_SIMD_X86_64

namespace {

// A byte is of a class when it equals the entry of the class's table at its
// low four bits (the other entries, 0xFF, match no byte that has them as low
// bits: the shuffle gives 0 for a byte from 0x80 on). The table is repeated
// for each 16-byte lane of the widest register.
#define LXV_BLANK_TABLE 0x20, -1, -1, -1, -1, -1, -1, -1, -1, 0x09, -1, -1, -1, -1, -1, -1
#define LXV_TERMINATOR_TABLE 0x00, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0x0D, -1, -1
alignas(64) constexpr signed char blank_table[64] = {LXV_BLANK_TABLE, LXV_BLANK_TABLE,
                                                     LXV_BLANK_TABLE, LXV_BLANK_TABLE};
alignas(64) constexpr signed char terminator_table[64] = {
    LXV_TERMINATOR_TABLE, LXV_TERMINATOR_TABLE, LXV_TERMINATOR_TABLE, LXV_TERMINATOR_TABLE};
#undef LXV_BLANK_TABLE
#undef LXV_TERMINATOR_TABLE

// The walk for processors with AVX2: a block is two 32-byte halves.
namespace avx2 {

#define LXV_WALK [[gnu::target("avx2,bmi,popcnt")]]

struct Block {
  __m256i lo, hi;
};
using Match = Block;

LXV_WALK LXV_READS_ALIGNED_BLOCKS inline Block load(const unsigned char *p) {
  const auto *v = reinterpret_cast<const __m256i *>(p);
  return {_mm256_load_si256(v), _mm256_load_si256(v + 1)};
}
LXV_WALK inline Match of_class(Block b, __m256i table) {
  return {_mm256_cmpeq_epi8(b.lo, _mm256_shuffle_epi8(table, b.lo)),
          _mm256_cmpeq_epi8(b.hi, _mm256_shuffle_epi8(table, b.hi))};
}
LXV_WALK inline Match blanks(Block b) {
  return of_class(b, _mm256_load_si256(reinterpret_cast<const __m256i *>(blank_table)));
}
LXV_WALK inline Match terminators(Block b) {
  return of_class(b, _mm256_load_si256(reinterpret_cast<const __m256i *>(terminator_table)));
}
LXV_WALK inline Match either(Match a, Match b) {
  return {_mm256_or_si256(a.lo, b.lo), _mm256_or_si256(a.hi, b.hi)};
}
LXV_WALK inline bool none(Match m) {
  __m256i any = _mm256_or_si256(m.lo, m.hi);
  return _mm256_testz_si256(any, any) != 0;
}
LXV_WALK inline uint64_t bits(Match m) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(m.lo)) |
         uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(m.hi))} << 32;
}
LXV_WALK inline uint64_t word_bits(Block b) { return ~bits(blanks(b)); }

#include "text/count_walk.h"

#undef LXV_WALK

} // namespace avx2

// The same walk for processors with AVX-512BW: a block is one register, and
// a class comes out of the comparison as its mask.
namespace avx512 {

#define LXV_WALK [[gnu::target("avx512f,avx512bw,bmi,popcnt")]]

using Block = __m512i;
using Match = __mmask64;

LXV_WALK LXV_READS_ALIGNED_BLOCKS inline Block load(const unsigned char *p) {
  return _mm512_load_si512(p);
}
LXV_WALK inline uint64_t word_bits(Block b) {
  const __m512i table = _mm512_load_si512(blank_table);
  return _cvtmask64_u64(_mm512_cmpneq_epi8_mask(b, _mm512_shuffle_epi8(table, b)));
}
LXV_WALK inline Match terminators(Block b) {
  const __m512i table = _mm512_load_si512(terminator_table);
  return _mm512_cmpeq_epi8_mask(b, _mm512_shuffle_epi8(table, b));
}
LXV_WALK inline Match either(Match a, Match b) { return _kor_mask64(a, b); }
LXV_WALK inline bool none(Match m) { return _kortestz_mask64_u8(m, m) != 0; }
LXV_WALK inline uint64_t bits(Match m) { return _cvtmask64_u64(m); }

#include "text/count_walk.h"

#undef LXV_WALK

} // namespace avx512

} // namespace

std::span<const CountPath> count_paths() {
  static const CountPath paths[] = {
      {"bytes", true, count_words_bytes, count_breaks_bytes},
      {"avx2", cpu_has_avx2(), avx2::count_words_blocks, avx2::count_breaks_blocks},
      {"avx512", cpu_has_avx512bw(), avx512::count_words_blocks, avx512::count_breaks_blocks},
  };
  return paths;
}

#else // the byte loop alone

std::span<const CountPath> count_paths() {
  static const CountPath paths[] = {{"bytes", true, count_words_bytes, count_breaks_bytes}};
  return paths;
}

#endif

const CountPath &count_path() {
  // The last usable path is the fastest; chosen once.
  static const CountPath *const path = [] {
    auto paths = count_paths();
    std::size_t i = paths.size() - 1;
    while (!paths[i].usable)
      --i;
    return &paths[i];
  }();
  return *path;
}

namespace {
// Chosen when the library is loaded, by one thread: a process forked while
// another thread counted for the first time would otherwise inherit the
// choice's guard half-taken, and its child wait on it for ever.
[[maybe_unused]] const CountPath &chosen_at_load = count_path();
} // namespace

std::size_t count_words(const char *s, std::size_t n) { return count_path().words(s, n); }

std::size_t count_breaks(const char *s, std::size_t n) { return count_path().breaks(s, n); }

} // namespace lxv

extern "C" {

LXV_API int16_t LXV_CALL COUNTWORDS(const char *lpString) {
  return lxv::saturate16(lxv::count_words(lxv::text_or_empty(lpString), lxv::to_nul));
}

LXV_API int16_t LXV_CALL COUNTBREAKS(const char *lpString) {
  return lxv::saturate16(lxv::count_breaks(lxv::text_or_empty(lpString), lxv::to_nul));
}

LXV_API size_t LXV_CALL lxv_count_words(const char *text, size_t length) {
  return text == nullptr ? 0 : lxv::count_words(text, length);
}

LXV_API size_t LXV_CALL lxv_count_breaks(const char *text, size_t length) {
  return text == nullptr ? 0 : lxv::count_breaks(text, length);
}

} // extern "C"
