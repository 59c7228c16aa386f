// The DLL's entry point: the loader's start-up call runs LIBMAIN once, when
// the module is attached to a process, with the declared local heap; its
// exit call runs WEP once, when the module is detached. The notices of
// threads do nothing. WEP stays an ordinary export for callers that call it.
#include "frame/frame.h"
#include "lexivor/lexivor.h"
#include "platform/win32/win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID lpvReserved) {
  if (fdwReason == DLL_PROCESS_ATTACH) {
    auto instance = static_cast<uint16_t>(reinterpret_cast<std::uintptr_t>(hinstDLL) & 0xFFFF);
    return lxv::LIBMAIN(instance, 0, lxv::declared_heap_size, "") != 0;
  }
  if (fdwReason == DLL_PROCESS_DETACH) {
    // No reserved pointer: FreeLibrary unloads the module and the host goes
    // on. Else the process is ending.
    WEP(lpvReserved == nullptr ? lxv::wep_free_dll : lxv::wep_system_exit);
  }
  return TRUE;
}
