// The module's start-up and exit, and the version query.
#include "frame/frame.h"

#include "lexivor/lexivor.h"
#include "platform/platform.h"

namespace lxv {

int16_t LIBMAIN(uint16_t, uint16_t, uint16_t cbHeapSize, const char *) {
  if (cbHeapSize != 0)
    platform::UnlockSegment(-1);
  return 1;
}

#if !defined(_WIN32)
// The loader's call at load time: runs once, before any export is called,
// whether the library is linked in or opened with dlopen.
__attribute__((constructor)) static void load_library() {
  LIBMAIN(0, 0, declared_heap_size, "");
}
#endif

} // namespace lxv

extern "C" {

// The library has nothing to release: no handle, file or memory outlives a
// call. The reason for unloading is ignored.
LXV_API int16_t LXV_CALL WEP(int16_t) { return 1; }

// The project's version, 150 for 1.50 (LXV_VERSION_NUMBER, from CMakeLists.txt).
LXV_API int16_t LXV_CALL GETLEXIVORVERSION(void) { return LXV_VERSION_NUMBER; }

} // extern "C"
