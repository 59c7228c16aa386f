// Memory that the drawing layer recycles: a freed block goes on the free
// list of its size class (whole powers of two) and is handed out again for
// the next request of that class, so that drawing asks the C library for
// nothing once each size has been seen. Blocks of up to 1 MiB are kept for
// the life of the process; larger ones go back to the C library. Blocks are
// aligned as malloc aligns them; any thread may take and give.
#ifndef LXV_PLATFORM_POSIX_RECYCLED_H
#define LXV_PLATFORM_POSIX_RECYCLED_H

#include <cstddef>

namespace lxv::platform::posix {

// A block of at least n bytes, or null when memory is short.
void *recycled_alloc(std::size_t n);

// Gives back a block from recycled_alloc or recycled_realloc (null does
// nothing).
void recycled_free(void *block);

// The block, moved if it must grow past its class, with its first
// min(old_size, new_size) bytes; null when memory is short, the block then
// left as it was.
void *recycled_realloc(void *block, std::size_t old_size, std::size_t new_size);

} // namespace lxv::platform::posix

#endif
