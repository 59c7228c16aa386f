// The narrow interface through which the library reaches the services of its
// platform. src/platform/posix implements it with the library's own code;
// src/platform/win32 with the real Windows services. Nothing else in the
// library includes a platform header.
#ifndef LXV_PLATFORM_PLATFORM_H
#define LXV_PLATFORM_PLATFORM_H

#include <cstddef>
#include <cstdint>

namespace lxv::platform {

// Copies src, with its NUL, into dst and returns dst. With a null argument
// nothing is copied.
char *lstrcpy(char *dst, const char *src);

// The length of s without its NUL; 0 for a null pointer.
std::size_t lstrlen(const char *s);

// Compares a and b without regard to the case of ASCII letters; 0 when they
// are equal, else negative or positive as a sorts before or after b. A null
// pointer compares as the empty text.
int lstrcmpi(const char *a, const char *b);

// Unlocks a data segment so that it may move in memory; -1 names the
// library's own. Nothing moves on a flat-memory system, so this only counts.
void UnlockSegment(int16_t segment);

// How many times UnlockSegment has been called in this process.
int unlock_segment_calls();

} // namespace lxv::platform

#endif
