// The block walk of word and break counting, written once and compiled once
// for each vector width that count.cpp builds it for. count.cpp includes this
// file inside the namespace of each width, after it has defined there:
//
//   LXV_WALK            the attributes of every function here: the target
//                       of the width;
//   Block               the 64 bytes of one aligned block, in registers;
//   Match               which bytes of a block are of one class;
//   load(p)             the Block of the 64-byte aligned block at p;
//   terminators(b)      the Match of the terminators;
//   either(a, b)        the bytes that a or b matches;
//   none(m)             whether m matches no byte;
//   bits(m)             m as a mask: bit i for byte i;
//   word_bits(b)        the mask of the word characters (every byte that is
//                       not a blank).
//
// No include guard: the file is meant to be included once per width.

// The classes of a block as masks: bit i stands for byte i. A word
// character here is every byte but a blank; where a terminator ends the
// line, the mask of the line's bytes leaves the rest out.
struct BlockMasks {
  uint64_t word, terminator;
};

// A step is step_blocks aligned blocks that start at a multiple of
// step_bytes: no step straddles a page, so a NUL-ended line never makes the
// walk touch a page that it does not lie in.
constexpr std::size_t step_blocks = 4;
constexpr std::size_t step_bytes = 64 * step_blocks;

// How far ahead of the step in hand the walk of a long line asks for its
// bytes, a hint for each block: from memory, hints two pages ahead keep more
// of the line on its way than the processor's own guesses do (on the 256 MiB
// line of the benchmark, 0.97 x memchr against 0.94 with hints one page
// ahead; in the caches the two are alike). A hint reads nothing and never
// faults.
constexpr std::size_t prefetch_ahead = 8192;

LXV_WALK inline BlockMasks classify(const unsigned char *block) {
  Block b = load(block);
  return {word_bits(b), bits(terminators(b))};
}

// The masks of the bytes of the aligned block at `block` that `in` names (one
// run of them, not all 64), classified from a copy so that no other byte is
// read. Kept out of the walk, whose frame it would make heavier.
[[gnu::noinline]] LXV_WALK BlockMasks classify_part(const unsigned char *block, uint64_t in) {
  if (in == 0)
    return {0, 0};
  alignas(64) unsigned char part[64] = {};
  auto from = static_cast<unsigned>(__builtin_ctzll(in));
  auto to = 64 - static_cast<unsigned>(__builtin_clzll(in));
  std::memcpy(part + from, block + from, to - from);
  return classify(part);
}

// The mask of the bytes from the k-th of a block on, and of its first k.
LXV_WALK inline uint64_t bytes_from(std::size_t k) { return k >= 64 ? 0 : ~uint64_t{0} << k; }
LXV_WALK inline uint64_t first_bytes(std::size_t k) {
  return k >= 64 ? ~uint64_t{0} : (uint64_t{1} << k) - 1;
}

// The mask of the bytes before the first one set in t (all when none is).
LXV_WALK inline uint64_t before_first(uint64_t t) { return (t & (0 - t)) - 1; }

// Walks the blocks of a line, from the one that holds its first byte to the
// one that holds its first terminator or its n-th byte, and hands each
// block's word characters and the mask of its bytes in the line to
// count.add, in order; returns count. Bounded is false for a line that only
// a terminator ends (n is to_nul). The line is taken a block at a time up to
// the first step that it covers whole; then a step at a time, with one test
// for its end, while the line covers a step whole and holds no terminator
// in it; and from the step that holds its end a block at a time again.
// Each kind of line has a walk of its own, so that the one of a NUL-ended
// line keeps the short frame that short lines need.
template <bool Bounded, class Count>
[[gnu::noinline]] LXV_WALK Count walk_blocks(const char *s, std::size_t n) {
  Count count;
  if (n == 0)
    return count;
  auto skip = static_cast<unsigned>(reinterpret_cast<uintptr_t>(s) & 63);
  const auto *block = reinterpret_cast<const unsigned char *>(s) - skip;
  // The bytes the line may still have from the block's start; a length that
  // the sum would overflow is as good as unbounded.
  std::size_t left = !Bounded || n > SIZE_MAX - step_bytes ? SIZE_MAX : n + skip;
  uint64_t in = ~uint64_t{0} << skip;
  for (;;) {
    do {
      BlockMasks m;
      if (Bounded) {
        in &= first_bytes(left);
        m = in != ~uint64_t{0} ? classify_part(block, in) : classify(block);
      } else {
        m = classify(block);
      }
      uint64_t t = m.terminator & in;
      count.add(m.word, in & before_first(t));
      if (t != 0 || (Bounded && left <= 64))
        return count;
      in = ~uint64_t{0};
      block += 64;
      left -= Bounded ? 64 : 0;
    } while ((reinterpret_cast<uintptr_t>(block) & (step_bytes - 1)) != 0);

    while (!Bounded || left > step_bytes) {
      for (std::size_t j = 0; j < step_blocks; ++j)
        __builtin_prefetch(block + prefetch_ahead + 64 * j);
      Block b[step_blocks];
      for (std::size_t j = 0; j < step_blocks; ++j)
        b[j] = load(block + 64 * j);
      Match t = terminators(b[0]);
      for (std::size_t j = 1; j < step_blocks; ++j)
        t = either(t, terminators(b[j]));
      if (!none(t))
        break;
      for (std::size_t j = 0; j < step_blocks; ++j)
        count.add(word_bits(b[j]), ~uint64_t{0});
      block += step_bytes;
      left -= Bounded ? step_bytes : 0;
    }
  }
}

// A word starts at every word character that follows a blank or the start
// of the line; carry is whether the last byte of the block before was a
// word character of the line.
struct WordCount {
  std::size_t words = 0;
  uint64_t carry = 0;
  LXV_WALK void add(uint64_t word, uint64_t line) {
    uint64_t w = word & line;
    words += static_cast<std::size_t>(__builtin_popcountll(w & ~((w << 1) | carry)));
    carry = w >> 63;
  }
};

struct BreakCount {
  std::size_t breaks = 0;
  LXV_WALK void add(uint64_t word, uint64_t line) {
    breaks += static_cast<std::size_t>(__builtin_popcountll(line & ~word));
  }
};

// The walk of a line, bounded by its length unless only a terminator ends it.
template <class Count> LXV_WALK inline Count walk_line(const char *s, std::size_t n) {
  return n == to_nul ? walk_blocks<false, Count>(s, n) : walk_blocks<true, Count>(s, n);
}

LXV_WALK std::size_t count_words_blocks(const char *s, std::size_t n) {
  return walk_line<WordCount>(s, n).words;
}

LXV_WALK std::size_t count_breaks_blocks(const char *s, std::size_t n) {
  return walk_line<BreakCount>(s, n).breaks;
}
