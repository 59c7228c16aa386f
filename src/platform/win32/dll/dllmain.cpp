// The DLL's entry point: the loader's start-up call runs LIBMAIN once, when
// the module is attached to a process, with the declared local heap; its
// exit call runs WEP once, when the module is detached. WEP stays an
// ordinary export for callers that call it. The library keeps nothing per
// thread: a thread's starting and ending need nothing done.
#include "frame/frame.h"
#include "lexivor/lexivor.h"
#include "platform/win32/win32.h"

// The C++ runtime linked into the DLL keeps an emergency pool for exceptions
// on the heap of the process, and gives it back only when asked with this.
namespace __gnu_cxx {
void __freeres();
} // namespace __gnu_cxx

extern "C" BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID lpvReserved) {
  if (fdwReason == DLL_PROCESS_ATTACH) {
    auto instance = static_cast<uint16_t>(reinterpret_cast<std::uintptr_t>(hinstDLL) & 0xFFFF);
    return lxv::LIBMAIN(instance, 0, lxv::declared_heap_size, "") != 0;
  }
  if (fdwReason == DLL_PROCESS_DETACH) {
    // No reserved pointer: FreeLibrary unloads the module and the host goes
    // on. The runtime's pool is given back, or each load of the DLL would
    // leave it behind. Else the process is ending, and the system frees it
    // all.
    const bool freed = lpvReserved == nullptr;
    WEP(freed ? lxv::wep_free_dll : lxv::wep_system_exit);
    if (freed)
      __gnu_cxx::__freeres();
  }
  return TRUE;
}
