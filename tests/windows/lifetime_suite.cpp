// LEXIVOR.DLL as a guest in another program's process: its entry point runs
// LIBMAIN when it is attached and WEP when it is detached, once each, and a
// program that loads and frees it a thousand times, calling it from its
// threads, keeps its heap and its TLS indexes as they were after the first
// time.
// The platform interface through the layer's own header, before <windows.h>
// (see platform_suite.cpp).
#include "platform/win32/win32.h"

#include "frame/frame.h"
#include "harness.h"

#include <cstring>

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

// The bytes in use on every heap of the process.
std::size_t heap_busy_bytes() {
  HANDLE heaps[256];
  DWORD count = GetProcessHeaps(256, heaps);
  std::size_t busy = 0;
  for (DWORD i = 0; i < count && i < 256; ++i) {
    HeapLock(heaps[i]);
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry))
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
        busy += entry.cbData;
    HeapUnlock(heaps[i]);
  }
  return busy;
}

template <typename F> F *find(HMODULE dll, const char *name) {
  return reinterpret_cast<F *>(reinterpret_cast<void *>(GetProcAddress(dll, name)));
}

// Calls of the DLL with work buffers of their own thread and without; false
// when an answer is wrong.
bool some_calls(HMODULE dll) {
  auto count_words = find<decltype(COUNTWORDS)>(dll, "COUNTWORDS");
  auto word_number = find<decltype(GETWORDNUMBER)>(dll, "GETWORDNUMBER");
  auto to_name = find<decltype(TONAME)>(dll, "TONAME");
  auto token = find<decltype(GETTOKEN)>(dll, "GETTOKEN");
  if (!count_words || !word_number || !to_name || !token || count_words("to be or not") != 4)
    return false;
  char wording[256];
  word_number("1234.56", wording);
  char name[] = "john smith";
  to_name(name);
  char second[64];
  token("a,b,c", ",", 2, second);
  return std::strcmp(wording, "One Thousand Two Hundred Thirty-Four and 56/100") == 0 &&
         std::strcmp(name, "John Smith") == 0 && std::strcmp(second, "b") == 0;
}

// A thread of the host that calls the DLL and is still there when the DLL
// is freed: it ends only when told to.
struct Guest {
  HMODULE dll;
  HANDLE called = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE end = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  bool ok = false;
  ~Guest() {
    CloseHandle(called);
    CloseHandle(end);
  }
  static DWORD WINAPI run(LPVOID self) {
    auto *g = static_cast<Guest *>(self);
    g->ok = some_calls(g->dll);
    SetEvent(g->called);
    WaitForSingleObject(g->end, INFINITE);
    return 0;
  }
};

// One load of the DLL: with calls, some from this thread and some from
// another that outlives the DLL; then FreeLibrary. False when a call went
// wrong or the DLL could not be loaded or stayed loaded.
bool load_and_free(bool calls) {
  HMODULE dll = LoadLibraryA("LEXIVOR.DLL");
  if (dll == nullptr)
    return false;
  bool ok = true;
  HANDLE thread = nullptr;
  Guest guest{dll};
  if (calls) {
    ok = some_calls(dll);
    thread = CreateThread(nullptr, 0, Guest::run, &guest, 0, nullptr);
    ok = ok && thread != nullptr;
    if (thread != nullptr)
      WaitForSingleObject(guest.called, INFINITE);
  }
  FreeLibrary(dll);
  if (thread != nullptr) {
    SetEvent(guest.end);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    ok = ok && guest.ok;
  }
  return ok && GetModuleHandleA("LEXIVOR.DLL") == nullptr;
}

// The lowest TLS index free in the process.
DWORD next_tls_index() {
  DWORD index = TlsAlloc();
  TlsFree(index);
  return index;
}

// A thousand loads leave the heap and the TLS indexes of the process where
// the first left them. Wine may keep a page of its own bookkeeping; the
// runtime pool that each load used to leave behind was 18,944 bytes (32-bit)
// and 74,752 bytes (64-bit), and the runtime's thread-local storage took a
// TLS index of the 1,088 a process has at each load.
void load_and_free_a_thousand_times(bool calls) {
  const char *what = calls ? "with calls" : "without a call";
  if (!load_and_free(calls)) {
    check(false, "the first load (%s) failed or left the DLL loaded", what);
    return;
  }
  const std::size_t after_first = heap_busy_bytes();
  const DWORD tls_after_first = next_tls_index();
  int failed = 0;
  for (int cycle = 2; cycle <= 1000; ++cycle)
    failed += load_and_free(calls) ? 0 : 1;
  const std::size_t after_last = heap_busy_bytes();
  const DWORD tls_after_last = next_tls_index();
  check(failed == 0, "%d of 999 loads (%s) failed or left the DLL loaded", failed, what);
  check(tls_after_last == tls_after_first,
        "1,000 loads (%s) left TLS indexes taken: the next free is %lu, not %lu", what,
        static_cast<unsigned long>(tls_after_last), static_cast<unsigned long>(tls_after_first));
  const long grown = static_cast<long>(after_last) - static_cast<long>(after_first);
  check(grown <= 4096, "1,000 loads (%s) left %ld bytes more on the heap than the first", what,
        grown);
  std::printf("lifetime: 1,000 loads %s: %ld bytes more on the heap than after the first\n", what,
              grown);
}

// The cycles need a process where nothing else holds the DLL: when another
// suite of this run has loaded it, they run in a new process of this
// program.
void cycles() {
  if (GetModuleHandleA("LEXIVOR.DLL") == nullptr) {
    load_and_free_a_thousand_times(false);
    load_and_free_a_thousand_times(true);
    return;
  }
  char self[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
  check(n > 0 && n < sizeof self, "GetModuleFileName failed");
  std::string command = std::string("\"") + self + "\" lifetime";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &startup, &process)) {
    check(false, "the lifetime suite could not start in a process of its own");
    return;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  check(status == 0, "the lifetime suite in a process of its own failed");
}

LXV_SUITE(lifetime) {
  entry_point();
  cycles();
}

} // namespace
