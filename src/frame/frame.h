// Loading and unloading of the library.
#ifndef LXV_FRAME_FRAME_H
#define LXV_FRAME_FRAME_H

#include <cstdint>

namespace lxv {

// The local heap the library declares; a non-zero size makes LIBMAIN unlock
// the data segment.
inline constexpr uint16_t declared_heap_size = 1024;

// Called once when the first program loads the library. Unlocks the data
// segment when cbHeapSize is not zero and reports success with 1.
int16_t LIBMAIN(uint16_t hInstance, uint16_t wDataSeg, uint16_t cbHeapSize,
                const char *lpstrCmdLine);

// The reasons for unloading that the platform's unload hook passes to WEP:
// the library is freed while the program goes on, or the program ends.
inline constexpr int16_t wep_free_dll = 0;
inline constexpr int16_t wep_system_exit = 1;

// How many times WEP has run in this process, by the unload hook or by a
// caller: the platform's load and unload hooks call LIBMAIN once and WEP
// once, and this lets that be seen.
int wep_calls();

} // namespace lxv

#endif
