// What the text functions' vector paths need from the build: whether the
// target has them, which instruction sets the processor runs, and the mark of
// the one kind of read that the sanitizers must not check.
#ifndef LXV_TEXT_SIMD_H
#define LXV_TEXT_SIMD_H

#if (defined(__x86_64__) || defined(_M_X64)) && defined(__GNUC__)
// x86-64 with the GNU vector extensions: SSE2 on every processor, AVX2 and
// AVX-512 on those that report them.
#define LXV_SIMD_X86_64 1
#include <immintrin.h>
#endif

// Marks a routine that loads whole 64-byte aligned blocks, which may hold
// bytes before a text's start or after its end (never across a page, so no
// such read can fault); the sanitizers would take those bytes for overruns.
// Nothing else is exempt from their checks.
#if defined(__GNUC__)
#define LXV_READS_ALIGNED_BLOCKS __attribute__((no_sanitize("address", "thread")))
#else
#define LXV_READS_ALIGNED_BLOCKS
#endif

namespace lxv {

#ifdef LXV_SIMD_X86_64
// Whether the processor runs AVX2, and POPCNT, which every processor with
// AVX2 has.
inline bool cpu_has_avx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
}

// Whether the processor runs AVX-512 with its byte and word instructions
// (and so AVX2 and POPCNT too).
inline bool cpu_has_avx512bw() {
  return cpu_has_avx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
}
#endif

} // namespace lxv

#endif
