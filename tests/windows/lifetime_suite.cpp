// LEXIVOR.DLL as a guest in another program's process: its entry point runs
// LIBMAIN when it is attached and WEP when it is detached, once each.
// The platform interface through the layer's own header, before <windows.h>
// (see platform_suite.cpp).
#include "platform/win32/win32.h"

#include "frame/frame.h"
#include "harness.h"

// The DLL's own entry point (src/platform/win32/dll/dllmain.cpp), built into
// this program with the static library, so that its calls can be counted.
extern "C" BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID lpvReserved);

namespace {

using lxv::wine::check;

// Attaching runs LIBMAIN (which unlocks the data segment) and nothing else;
// the notices of threads run nothing; detaching runs WEP once, both when
// FreeLibrary detaches the module (no reserved pointer) and when the process
// ends.
void entry_point() {
  HINSTANCE self = GetModuleHandleA(nullptr);
  const int unlocks = lxv::platform::unlock_segment_calls();
  const int weps = lxv::wep_calls();
  check(DllMain(self, DLL_PROCESS_ATTACH, nullptr) == TRUE, "attaching fails");
  check(lxv::platform::unlock_segment_calls() == unlocks + 1,
        "attaching unlocked the data segment %d times, not once",
        lxv::platform::unlock_segment_calls() - unlocks);
  check(lxv::wep_calls() == weps, "attaching ran WEP");
  check(DllMain(self, DLL_THREAD_ATTACH, nullptr) == TRUE, "a thread's attaching fails");
  check(DllMain(self, DLL_THREAD_DETACH, nullptr) == TRUE, "a thread's detaching fails");
  check(lxv::platform::unlock_segment_calls() == unlocks + 1 && lxv::wep_calls() == weps,
        "a thread's notices ran LIBMAIN or WEP");
  static int ending = 0;
  for (LPVOID reserved : {static_cast<LPVOID>(nullptr), static_cast<LPVOID>(&ending)}) {
    const int before = lxv::wep_calls();
    check(DllMain(self, DLL_PROCESS_DETACH, reserved) == TRUE, "detaching fails");
    check(lxv::wep_calls() == before + 1, "detaching (%s) ran WEP %d times, not once",
          reserved == nullptr ? "FreeLibrary" : "process end", lxv::wep_calls() - before);
  }
  check(lxv::platform::unlock_segment_calls() == unlocks + 1, "detaching ran LIBMAIN");
}

LXV_SUITE(lifetime) {
  entry_point();
}

} // namespace
