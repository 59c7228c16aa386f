// Word and break counting.
//
// The portable path is the byte loop of count_words_bytes and
// count_breaks_bytes. On x86-64 processors with AVX2 (asked once, at the
// first count) the same rule runs 64 bytes at a time: the line is walked in
// 64-byte aligned blocks, from the one that holds its first byte to the one
// that holds its end, each classified into a mask of blanks and a mask of
// terminators, and the words and breaks of a block are counted from the
// masks. Every block of a NUL-ended line is loaded where it lies: its first
// and last blocks may hold bytes before the line or after its end, which are
// read but never counted, and no aligned block crosses a page. A line with a
// length reads nothing outside it: a block that the length does not cover
// whole is classified from a copy of its bytes in the line. The sanitizer
// and fuzz builds run this walk too; only the loads of whole blocks are
// exempt from their checks.
#include "text/count.h"

#include <cstdint>
#include <cstring>

#include "frame/abi.h"
#include "lexivor/lexivor.h"
#include "text/simd.h"

namespace lxv {

namespace {

inline bool is_terminator(unsigned char c) { return c == 0x00 || c == 0x0D; }
inline bool is_blank(unsigned char c) { return c == 0x20 || c == 0x09; }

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

// Bit i of each mask stands for byte i of a 64-byte block.
struct BlockMasks {
  uint64_t blank, terminator;
};

// What the block walk is compiled for: the processors of the "avx2" path.
#define LXV_COUNT_TARGET "avx2,popcnt"

// A byte is of a class when it equals the entry of the class's table at its
// low four bits (the other entries, 0xFF, match no byte that has them as low
// bits: the shuffle gives 0 for a byte from 0x80 on).
[[gnu::target("avx2")]] inline __m256i is(__m256i v, __m256i table) {
  return _mm256_cmpeq_epi8(v, _mm256_shuffle_epi8(table, v));
}
[[gnu::target("avx2")]] inline uint64_t mask(__m256i lo, __m256i hi) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(lo)) |
         uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(hi))} << 32;
}
// The masks of the aligned block at `block`.
[[gnu::target(LXV_COUNT_TARGET)]] LXV_READS_ALIGNED_BLOCKS BlockMasks
classify(const unsigned char *block) {
  const __m256i blank =
      _mm256_setr_epi8(0x20, -1, -1, -1, -1, -1, -1, -1, -1, 0x09, -1, -1, -1, -1, -1, -1, 0x20, -1,
                       -1, -1, -1, -1, -1, -1, -1, 0x09, -1, -1, -1, -1, -1, -1);
  const __m256i terminator =
      _mm256_setr_epi8(0x00, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0x0D, -1, -1, 0x00, -1,
                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0x0D, -1, -1);
  const auto *v = reinterpret_cast<const __m256i *>(block);
  __m256i lo = _mm256_load_si256(v), hi = _mm256_load_si256(v + 1);
  return {mask(is(lo, blank), is(hi, blank)), mask(is(lo, terminator), is(hi, terminator))};
}

// The masks of the bytes of the aligned block at `block` that `in` names (one
// run of them), classified from a copy so that no other byte is read. Kept
// out of the walk, whose frame it would make heavier.
[[gnu::target(LXV_COUNT_TARGET), gnu::noinline]] BlockMasks
classify_part(const unsigned char *block, uint64_t in) {
  alignas(64) unsigned char part[64] = {};
  auto from = static_cast<unsigned>(__builtin_ctzll(in));
  auto to = 64 - static_cast<unsigned>(__builtin_clzll(in));
  std::memcpy(part + from, block + from, to - from);
  return classify(part);
}

// The mask of a block's first k bytes.
inline uint64_t first_bytes(std::size_t k) {
  return k >= 64 ? ~uint64_t{0} : (uint64_t{1} << k) - 1;
}

// The mask of the bytes before the first one set in t (all when none is).
inline uint64_t before_first(uint64_t t) { return (t & (0 - t)) - 1; }

// Walks the aligned blocks of a line, from the one that holds its first byte
// to the one that holds its first terminator or its n-th byte, and hands
// each block's blanks and the mask of its bytes in the line to count.add, in
// order. Bounded is false for a line that only a terminator ends (n is
// to_nul).
template <bool Bounded, class Count>
[[gnu::target(LXV_COUNT_TARGET)]] inline void walk_blocks(const char *s, std::size_t n,
                                                          Count &count) {
  if (n == 0)
    return;
  auto skip = static_cast<unsigned>(reinterpret_cast<uintptr_t>(s) & 63);
  const auto *block = reinterpret_cast<const unsigned char *>(s) - skip;
  // The bytes the line may still have from the block's start; a length that
  // the sum would overflow is as good as unbounded.
  std::size_t left = !Bounded || n > SIZE_MAX - 64 ? SIZE_MAX : n + skip;
  uint64_t in = ~uint64_t{0} << skip;
  for (;;) {
    BlockMasks m;
    if (Bounded) {
      in &= first_bytes(left);
      m = in != ~uint64_t{0} ? classify_part(block, in) : classify(block);
    } else {
      m = classify(block);
    }
    uint64_t t = m.terminator & in;
    if (t != 0 || (Bounded && left <= 64)) {
      count.add(m.blank, in & before_first(t));
      return;
    }
    count.add(m.blank, in);
    in = ~uint64_t{0};
    block += 64;
    left -= 64;
  }
}

// A word starts at every word character that follows a blank or the start
// of the line; carry is whether the last byte of the block before was a
// word character of the line.
struct WordCount {
  std::size_t words = 0;
  uint64_t carry = 0;
  [[gnu::target(LXV_COUNT_TARGET)]] void add(uint64_t blank, uint64_t line) {
    uint64_t w = line & ~blank;
    words += static_cast<std::size_t>(__builtin_popcountll(w & ~((w << 1) | carry)));
    carry = w >> 63;
  }
};

struct BreakCount {
  std::size_t breaks = 0;
  [[gnu::target(LXV_COUNT_TARGET)]] void add(uint64_t blank, uint64_t line) {
    breaks += static_cast<std::size_t>(__builtin_popcountll(blank & line));
  }
};

// The walk of a line, bounded by its length unless only a terminator ends it.
template <class Count>
[[gnu::target(LXV_COUNT_TARGET)]] inline Count walk_line(const char *s, std::size_t n) {
  Count c;
  if (n == to_nul)
    walk_blocks<false>(s, n, c);
  else
    walk_blocks<true>(s, n, c);
  return c;
}

[[gnu::target(LXV_COUNT_TARGET)]] std::size_t count_words_blocks(const char *s, std::size_t n) {
  return walk_line<WordCount>(s, n).words;
}

[[gnu::target(LXV_COUNT_TARGET)]] std::size_t count_breaks_blocks(const char *s, std::size_t n) {
  return walk_line<BreakCount>(s, n).breaks;
}

} // namespace

std::span<const CountPath> count_paths() {
  static const CountPath paths[] = {
      {"bytes", true, count_words_bytes, count_breaks_bytes},
      {"avx2", cpu_has_avx2(), count_words_blocks, count_breaks_blocks},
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
  // The last usable path is the fastest; chosen once, at the first count.
  static const CountPath *const path = [] {
    auto paths = count_paths();
    return paths.back().usable ? &paths.back() : &paths.front();
  }();
  return *path;
}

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
