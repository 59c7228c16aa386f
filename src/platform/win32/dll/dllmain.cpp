// The DLL's entry point: the loader's start-up call runs LIBMAIN once, when
// the module is attached to a process, with the declared local heap; no other
// notice does anything. WEP stays an ordinary export for callers that call it.
#include "frame/frame.h"
#include "platform/win32/win32.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID) {
  if (fdwReason == DLL_PROCESS_ATTACH) {
    auto instance = static_cast<uint16_t>(reinterpret_cast<std::uintptr_t>(hinstDLL) & 0xFFFF);
    return lxv::LIBMAIN(instance, 0, lxv::declared_heap_size, "") != 0;
  }
  return TRUE;
}
