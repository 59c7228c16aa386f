// The loader's side of the library on POSIX systems: the calls at load and
// at unload, and the segment unlocking that loading does. The hooks run
// whether the library is linked in or opened with dlopen; the shared library
// stays loaded after dlclose (-z nodelete), so it is unloaded when the
// program ends. UnlockSegment lives here so that a program linking the static
// library, and with it LIBMAIN, also links these hooks.
#include "frame/frame.h"
#include "lexivor/lexivor.h"
#include "platform/platform.h"

#include <atomic>

namespace lxv::platform {

namespace {

std::atomic<int> unlock_calls{0};

// Runs once, before any export is called.
__attribute__((constructor)) void load_library() { LIBMAIN(0, 0, declared_heap_size, ""); }

// Runs once, after the program's last call: at exit, or when a build
// without -z nodelete is closed.
__attribute__((destructor)) void unload_library() { WEP(wep_system_exit); }

} // namespace

// Nothing moves in a flat address space: unlocking only counts.
void UnlockSegment(int16_t) { unlock_calls.fetch_add(1, std::memory_order_relaxed); }

int unlock_segment_calls() { return unlock_calls.load(std::memory_order_relaxed); }

} // namespace lxv::platform
