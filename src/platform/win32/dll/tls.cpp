// Thread-local storage of the DLL. GCC keeps the thread_local work buffers
// of the library in emulated thread-local storage, through the two functions
// below; the runtime's own version of them takes a TLS index of the process
// at the first use and never gives it back, and frees a thread's variables
// only when that thread ends. A host that loaded and freed the DLL again and
// again would run out of TLS indexes (a process has 1,088), and the variables
// of its threads that outlive the DLL would stay on its heap. This version
// keeps every thread's variables in one list, frees a thread's when it ends
// and all of them, with the TLS index, when the DLL is freed.
#include "platform/win32/dll/tls.h"

#include "platform/win32/win32.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The compiler's description of one thread-local variable: its size,
// alignment and initial bytes (null for zeros), and the number this code
// gives it at its first use (0 before).
struct emutls_object {
  std::uintptr_t size;
  std::uintptr_t align;
  union {
    std::uintptr_t offset;
    void *ptr;
  } loc;
  void *templ;
};

// One thread's variables, by number - 1, in the list of every thread's.
struct ThreadVars {
  ThreadVars *next;
  ThreadVars *prev;
  std::uintptr_t count;
  void *vars[1];
};

SRWLOCK lock = SRWLOCK_INIT;
DWORD tls_index = TLS_OUT_OF_INDEXES;
std::uintptr_t numbered = 0;
ThreadVars *threads = nullptr;

void *heap_alloc(std::size_t size) { return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size); }
void heap_free(void *p) { HeapFree(GetProcessHeap(), 0, p); }

// A variable's own block: aligned, the block's start kept just before it.
void *new_var(const emutls_object *obj) {
  std::uintptr_t align = obj->align < sizeof(void *) ? sizeof(void *) : obj->align;
  auto *block = static_cast<char *>(heap_alloc(obj->size + align + sizeof(void *)));
  if (block == nullptr)
    std::abort();
  auto at = (reinterpret_cast<std::uintptr_t>(block) + sizeof(void *) + align - 1) & ~(align - 1);
  void *var = reinterpret_cast<void *>(at);
  static_cast<void **>(var)[-1] = block;
  if (obj->templ != nullptr)
    std::memcpy(var, obj->templ, obj->size);
  return var;
}

void free_thread(ThreadVars *t) {
  for (std::uintptr_t i = 0; i < t->count; ++i)
    if (t->vars[i] != nullptr)
      heap_free(static_cast<void **>(t->vars[i])[-1]);
  heap_free(t);
}

void unlink(ThreadVars *t) {
  (t->prev != nullptr ? t->prev->next : threads) = t->next;
  if (t->next != nullptr)
    t->next->prev = t->prev;
}

// The calling thread's variables, with room for number `offset`; under lock.
ThreadVars *thread_vars(std::uintptr_t offset) {
  if (tls_index == TLS_OUT_OF_INDEXES) {
    const DWORD index = TlsAlloc();
    if (index == TLS_OUT_OF_INDEXES)
      std::abort();
    __atomic_store_n(&tls_index, index, __ATOMIC_RELEASE);
  }
  auto *t = static_cast<ThreadVars *>(TlsGetValue(tls_index));
  if (t != nullptr && t->count >= offset)
    return t;
  std::uintptr_t count = numbered > offset ? numbered : offset;
  auto *grown = static_cast<ThreadVars *>(heap_alloc(sizeof(ThreadVars) + count * sizeof(void *)));
  if (grown == nullptr)
    std::abort();
  grown->count = count;
  if (t != nullptr) {
    std::memcpy(grown->vars, t->vars, t->count * sizeof(void *));
    unlink(t);
    heap_free(t);
  }
  grown->next = threads;
  if (threads != nullptr)
    threads->prev = grown;
  threads = grown;
  TlsSetValue(tls_index, grown);
  return grown;
}

} // namespace

extern "C" {

// The address of the calling thread's copy of the variable obj describes,
// made at its first use in the thread.
void *__emutls_get_address(emutls_object *obj) {
  const DWORD error = GetLastError(); // TlsGetValue clears it; the host's stays
  std::uintptr_t offset = __atomic_load_n(&obj->loc.offset, __ATOMIC_ACQUIRE);
  const DWORD index = __atomic_load_n(&tls_index, __ATOMIC_ACQUIRE);
  auto *t = offset != 0 && index != TLS_OUT_OF_INDEXES
                ? static_cast<ThreadVars *>(TlsGetValue(index))
                : nullptr;
  if (t == nullptr || t->count < offset) {
    AcquireSRWLockExclusive(&lock);
    if (offset == 0) {
      offset = obj->loc.offset;
      if (offset == 0)
        __atomic_store_n(&obj->loc.offset, offset = ++numbered, __ATOMIC_RELEASE);
    }
    t = thread_vars(offset);
    ReleaseSRWLockExclusive(&lock);
  }
  void *&var = t->vars[offset - 1];
  if (var == nullptr)
    var = new_var(obj);
  SetLastError(error);
  return var;
}

// A variable defined in several places as a common symbol takes the largest
// size and alignment, and the initial bytes of a definition of that size.
void __emutls_register_common(emutls_object *obj, std::uintptr_t size, std::uintptr_t align,
                              void *templ) {
  if (obj->size < size) {
    obj->size = size;
    obj->templ = nullptr;
  }
  if (obj->align < align)
    obj->align = align;
  if (templ != nullptr && size == obj->size)
    obj->templ = templ;
}

} // extern "C"

namespace lxv::win32 {

void tls_thread_detach() {
  AcquireSRWLockExclusive(&lock);
  if (tls_index != TLS_OUT_OF_INDEXES) {
    if (auto *t = static_cast<ThreadVars *>(TlsGetValue(tls_index))) {
      unlink(t);
      free_thread(t);
      TlsSetValue(tls_index, nullptr);
    }
  }
  ReleaseSRWLockExclusive(&lock);
}

void tls_process_detach() {
  AcquireSRWLockExclusive(&lock);
  while (threads != nullptr) {
    ThreadVars *t = threads;
    threads = t->next;
    free_thread(t);
  }
  if (tls_index != TLS_OUT_OF_INDEXES)
    TlsFree(tls_index);
  __atomic_store_n(&tls_index, TLS_OUT_OF_INDEXES, __ATOMIC_RELEASE);
  ReleaseSRWLockExclusive(&lock);
}

} // namespace lxv::win32
