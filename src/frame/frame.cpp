// The module's start-up and exit, and the version query. The platform's
// loader hooks (src/platform/posix/load.cpp, the DLL's DllMain) call LIBMAIN
// once when the library is loaded and WEP once when it is unloaded.
#include "frame/frame.h"

#include "lexivor/lexivor.h"
#include "platform/platform.h"

#include <atomic>

namespace lxv {

namespace {

std::atomic<int> wep_count{0};

} // namespace

int16_t LIBMAIN(uint16_t, uint16_t, uint16_t cbHeapSize, const char *) {
  if (cbHeapSize != 0)
    platform::UnlockSegment(-1);
  return 1;
}

int wep_calls() { return wep_count.load(std::memory_order_relaxed); }

} // namespace lxv

extern "C" {

// The library has nothing to release: no handle, file or memory outlives a
// call. The reason for unloading is ignored; the call is only counted.
LXV_API int16_t LXV_CALL WEP(int16_t) {
  lxv::wep_count.fetch_add(1, std::memory_order_relaxed);
  return 1;
}

// The project's version, 150 for 1.50 (LXV_VERSION_NUMBER, from CMakeLists.txt).
LXV_API int16_t LXV_CALL GETLEXIVORVERSION(void) { return LXV_VERSION_NUMBER; }

} // extern "C"
