// The DLL's own thread-local storage (tls.cpp): the entry point's notices.
#ifndef LXV_PLATFORM_WIN32_DLL_TLS_H
#define LXV_PLATFORM_WIN32_DLL_TLS_H

namespace lxv::win32 {

// A thread ends: its thread-local variables are freed.
void tls_thread_detach();

// The DLL is freed while the process goes on: every thread's thread-local
// variables are freed and the TLS index is given back. A later use takes a
// new one.
void tls_process_detach();

} // namespace lxv::win32

#endif
