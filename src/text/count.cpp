// Word and break counting.
//
// The rule is the byte loop of count_words_bytes and count_breaks_bytes.
// On x86-64 the same rule runs 64 bytes at a time: each 64-byte aligned
// block is classified into a mask of blanks and a mask of terminators
// (SSE2 on every x86-64 processor, AVX2 where the processor has it, chosen
// once at run time), and the words and breaks of the block are counted from
// the masks, in one forward pass. The first 128 bytes are taken 64 at a
// time from the line's first byte, while those 64 lie in one page; the rest
// in 64-byte aligned blocks, and inside a long line in aligned pairs.
// Reading ends with the block (or pair, 128 bytes) that holds the line's
// first terminator or its n-th byte: no block straddles a page, so nothing
// is read from a page the line does not touch. Bytes of a block outside the
// line are read but never counted. Builds with AddressSanitizer or
// ThreadSanitizer, which would report those bytes, use the byte loop.
#include "text/count.h"

#include <atomic>
#include <cstdint>

#include "frame/abi.h"
#include "lexivor/lexivor.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define LXV_COUNT_BYTES_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define LXV_COUNT_BYTES_ONLY 1
#endif
#endif
#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__) && !defined(LXV_COUNT_BYTES_ONLY)
#define LXV_COUNT_BLOCKS 1
#include <immintrin.h>
#endif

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

#ifdef LXV_COUNT_BLOCKS

namespace {

// Bit i of each mask stands for byte i of a 64-byte block.
struct BlockMasks {
  uint64_t blank, terminator;
};

// Each instruction set classifies aligned blocks in two ways: classify
// gives both masks of a 64-byte block; blanks2 gives the masks of blanks of
// an aligned pair and tells whether the pair holds a terminator at all,
// which is all the blocks inside a long line need. A byte is a blank when it equals the entry of
// the blank table at its low four bits (the other entries, 0xFF, match no byte that has them as low
// bits: the shuffle gives 0 for a byte from 0x80 on), a terminator likewise.
struct Sse2 {
  [[gnu::target("sse2")]] static __m128i either(__m128i v, char a, char b) {
    return _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(a)), _mm_cmpeq_epi8(v, _mm_set1_epi8(b)));
  }
  [[gnu::target("sse2")]] static __m128i at(const unsigned char *block, int k) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i *>(block) + k);
  }
  [[gnu::target("sse2")]] static uint64_t mask(__m128i a, __m128i b, __m128i c, __m128i d) {
    auto m = [](__m128i v) {
      return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(v)));
    };
    return m(a) | m(b) << 16 | m(c) << 32 | m(d) << 48;
  }
  [[gnu::target("sse2")]] static BlockMasks classify(const unsigned char *block) {
    __m128i v0 = at(block, 0), v1 = at(block, 1), v2 = at(block, 2), v3 = at(block, 3);
    return {mask(either(v0, 0x20, 0x09), either(v1, 0x20, 0x09), either(v2, 0x20, 0x09),
                 either(v3, 0x20, 0x09)),
            mask(either(v0, 0x00, 0x0D), either(v1, 0x00, 0x0D), either(v2, 0x00, 0x0D),
                 either(v3, 0x00, 0x0D))};
  }
  [[gnu::target("sse2")]] static bool blanks(const unsigned char *block, uint64_t &blank) {
    __m128i v0 = at(block, 0), v1 = at(block, 1), v2 = at(block, 2), v3 = at(block, 3);
    __m128i t = _mm_or_si128(_mm_or_si128(either(v0, 0x00, 0x0D), either(v1, 0x00, 0x0D)),
                             _mm_or_si128(either(v2, 0x00, 0x0D), either(v3, 0x00, 0x0D)));
    blank = mask(either(v0, 0x20, 0x09), either(v1, 0x20, 0x09), either(v2, 0x20, 0x09),
                 either(v3, 0x20, 0x09));
    return _mm_movemask_epi8(t) != 0;
  }
  [[gnu::target("sse2")]] static bool blanks2(const unsigned char *block, uint64_t &b0,
                                              uint64_t &b1) {
    return blanks(block, b0) || blanks(block + 64, b1);
  }
};

struct Avx2 {
  [[gnu::target("avx2")]] static __m256i table(char at0, char at9_or_13, int where) {
    char t[32];
    for (int i = 0; i < 32; ++i)
      t[i] = (i & 15) == 0 ? at0 : (i & 15) == where ? at9_or_13 : '\xFF';
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t));
  }
  [[gnu::target("avx2")]] static __m256i is(__m256i v, __m256i table) {
    return _mm256_cmpeq_epi8(v, _mm256_shuffle_epi8(table, v));
  }
  [[gnu::target("avx2")]] static uint64_t mask(__m256i lo, __m256i hi) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(lo)) |
           uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(hi))} << 32;
  }
  [[gnu::target("avx2")]] static BlockMasks classify(const unsigned char *block) {
    const __m256i blank = table(0x20, 0x09, 9), terminator = table(0x00, 0x0D, 13);
    __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block));
    __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(block) + 1);
    return {mask(is(lo, blank), is(hi, blank)), mask(is(lo, terminator), is(hi, terminator))};
  }
  [[gnu::target("avx2")]] static bool blanks2(const unsigned char *block, uint64_t &b0,
                                              uint64_t &b1) {
    const __m256i blank = table(0x20, 0x09, 9), terminator = table(0x00, 0x0D, 13);
    const auto *v = reinterpret_cast<const __m256i *>(block);
    __m256i v0 = _mm256_load_si256(v), v1 = _mm256_load_si256(v + 1);
    __m256i v2 = _mm256_load_si256(v + 2), v3 = _mm256_load_si256(v + 3);
    __m256i t = _mm256_or_si256(_mm256_or_si256(is(v0, terminator), is(v1, terminator)),
                                _mm256_or_si256(is(v2, terminator), is(v3, terminator)));
    if (_mm256_testz_si256(t, t) == 0)
      return true;
    b0 = mask(is(v0, blank), is(v1, blank));
    b1 = mask(is(v2, blank), is(v3, blank));
    return false;
  }
};

// The mask of a block's first k bytes.
inline uint64_t first_bytes(std::size_t k) {
  return k >= 64 ? ~uint64_t{0} : (uint64_t{1} << k) - 1;
}

// The mask of the bytes before the first one set in t (all when none is).
inline uint64_t before_first(uint64_t t) { return (t & (0 - t)) - 1; }

// Walks the blocks of a line and hands each block's blanks and the mask of
// its bytes that belong to the line (none before the line's start, none
// from its first terminator or its n-th byte on) to count.add, in order:
// first up to two blocks of the 64 bytes from the line's first byte on,
// then the aligned blocks from the one that holds the next byte to the one
// that holds the line's end.
// Bounded is false for a line that only a terminator ends (n is SIZE_MAX):
// the count of bytes left is then never kept.
template <class Isa, bool Bounded, class Count>
void scan_blocks(const char *s, std::size_t n, Count &count) {
  // The first bytes, 64 at a time from the line's first byte while those
  // 64 lie in one page: a short line then takes the same steps at every
  // alignment, which the branch predictor learns.
  if (n == 0)
    return;
  for (int k = 0; k < 2 && (reinterpret_cast<uintptr_t>(s) & 4095) <= 4096 - 64; ++k) {
    BlockMasks m = Isa::classify(reinterpret_cast<const unsigned char *>(s));
    uint64_t in = Bounded ? first_bytes(n) : ~uint64_t{0};
    uint64_t t = m.terminator & in;
    if (t != 0 || (Bounded && n <= 64)) {
      count.add(m.blank, in & before_first(t));
      return;
    }
    count.add(m.blank, ~uint64_t{0});
    s += 64;
    if (Bounded)
      n -= 64;
  }
  auto at = reinterpret_cast<uintptr_t>(s);
  const auto *block = reinterpret_cast<const unsigned char *>(at & ~uintptr_t{63});
  auto skip = static_cast<unsigned>(at & 63);
  uint64_t in = ~uint64_t{0} << skip;
  count.starts_at(skip);
  // The bytes the line may still have from the block's start; a length that
  // the sum would overflow is as good as unbounded.
  std::size_t left = n > SIZE_MAX - 256 ? SIZE_MAX : n + skip;
  auto more_than = [&left](std::size_t k) { return !Bounded || left > k; };
  // Block by block, each classified whole (bytes before the line may be
  // terminators, and so may bytes after its end); once a long line reaches
  // a 128-byte boundary, two blocks at a time (both halves of an aligned
  // 128 bytes, so never across a page) while no terminator is near.
  const unsigned char *hints_from = block + 1024;
  BlockMasks m = Isa::classify(block);
  while (more_than(64) && (m.terminator & in) == 0) {
    count.add(m.blank, in);
    in = ~uint64_t{0};
    block += 64;
    left -= 64;
    if (more_than(192) && (reinterpret_cast<uintptr_t>(block) & 64) == 0) {
      uint64_t b0, b1;
      while (more_than(128)) {
        // Once a line is over a kilobyte long, a hint two kilobytes ahead
        // keeps memory busy (on short lines it only fetches what other
        // work needs less); a hint is not a read, never faults, and nothing
        // it fetches is looked at.
        if (block >= hints_from) {
          __builtin_prefetch(block + 2048);
          __builtin_prefetch(block + 2048 + 64);
        }
        if (Isa::blanks2(block, b0, b1))
          break;
        count.add(b0, ~uint64_t{0});
        count.add(b1, ~uint64_t{0});
        block += 128;
        left -= 128;
      }
    }
    m = Isa::classify(block);
  }
  // The block that holds the line's end.
  if (Bounded)
    in &= first_bytes(left);
  count.add(m.blank, in & before_first(m.terminator & in));
}

// A word starts at every word character that follows a blank or the start
// of the line; carry is whether the byte before the block's first byte of
// the line is a word character, as the bit of that first byte.
struct WordCount {
  std::size_t words = 0;
  uint64_t carry = 0;
  void add(uint64_t blank, uint64_t line) {
    uint64_t w = line & ~blank;
    words += static_cast<std::size_t>(__builtin_popcountll(w & ~((w << 1) | carry)));
    carry = w >> 63;
  }
  // The next block's bytes of the line start at its byte `first`.
  void starts_at(unsigned first) { carry <<= first; }
};

struct BreakCount {
  std::size_t breaks = 0;
  void add(uint64_t blank, uint64_t line) {
    breaks += static_cast<std::size_t>(__builtin_popcountll(blank & line));
  }
  void starts_at(unsigned) {}
};

template <class Isa, class Count> Count scan_line(const char *s, std::size_t n) {
  Count c;
  if (n == SIZE_MAX)
    scan_blocks<Isa, false>(s, n, c);
  else
    scan_blocks<Isa, true>(s, n, c);
  return c;
}

template <class Isa> std::size_t count_words_blocks(const char *s, std::size_t n) {
  return scan_line<Isa, WordCount>(s, n).words;
}

template <class Isa> std::size_t count_breaks_blocks(const char *s, std::size_t n) {
  return scan_line<Isa, BreakCount>(s, n).breaks;
}

[[gnu::flatten]] std::size_t count_words_sse2(const char *s, std::size_t n) {
  return count_words_blocks<Sse2>(s, n);
}
[[gnu::flatten]] std::size_t count_breaks_sse2(const char *s, std::size_t n) {
  return count_breaks_blocks<Sse2>(s, n);
}
[[gnu::target("avx2,popcnt"), gnu::flatten]] std::size_t count_words_avx2(const char *s,
                                                                          std::size_t n) {
  return count_words_blocks<Avx2>(s, n);
}
[[gnu::target("avx2,popcnt"), gnu::flatten]] std::size_t count_breaks_avx2(const char *s,
                                                                           std::size_t n) {
  return count_breaks_blocks<Avx2>(s, n);
}

bool has_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

} // namespace

std::span<const CountPath> count_paths() {
  static const CountPath paths[] = {
      {"bytes", true, count_words_bytes, count_breaks_bytes},
      {"sse2", true, count_words_sse2, count_breaks_sse2},
      {"avx2", has_avx2(), count_words_avx2, count_breaks_avx2},
  };
  return paths;
}

namespace {

// The fastest path this processor runs.
const CountPath &best_path() {
  auto paths = count_paths();
  return paths[2].usable ? paths[2] : paths[1];
}

// Each count goes through a pointer that first holds a resolver, which
// puts the fastest path in its place at the first call: no test is left on
// the way of the later calls. Every thread that resolves stores the same
// pointer.
using CountFn = std::size_t (*)(const char *, std::size_t);

std::size_t resolve_words(const char *s, std::size_t n);
std::size_t resolve_breaks(const char *s, std::size_t n);
std::atomic<CountFn> words_path{resolve_words};
std::atomic<CountFn> breaks_path{resolve_breaks};

std::size_t resolve_words(const char *s, std::size_t n) {
  CountFn fn = best_path().words;
  words_path.store(fn, std::memory_order_relaxed);
  return fn(s, n);
}

std::size_t resolve_breaks(const char *s, std::size_t n) {
  CountFn fn = best_path().breaks;
  breaks_path.store(fn, std::memory_order_relaxed);
  return fn(s, n);
}

} // namespace

std::size_t count_words(const char *s, std::size_t n) {
  return words_path.load(std::memory_order_relaxed)(s, n);
}

std::size_t count_breaks(const char *s, std::size_t n) {
  return breaks_path.load(std::memory_order_relaxed)(s, n);
}

#else // the byte loop alone

std::span<const CountPath> count_paths() {
  static const CountPath paths[] = {{"bytes", true, count_words_bytes, count_breaks_bytes}};
  return paths;
}

std::size_t count_words(const char *s, std::size_t n) { return count_words_bytes(s, n); }

std::size_t count_breaks(const char *s, std::size_t n) { return count_breaks_bytes(s, n); }

#endif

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
