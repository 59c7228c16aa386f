// Bounds on the waits for an X server. libX11 waits for a server's answers
// without end; the keyboard reader uses these to wait at most a while: a
// probe of whether a server answers at all, made before a connection is
// opened, and a watchdog thread that shuts a connection's socket down when
// a read's questions are not answered in time.
#ifndef LXV_PLATFORM_POSIX_X_SERVER_H
#define LXV_PLATFORM_POSIX_X_SERVER_H

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace lxv::platform::posix {

// Whether the X server that a display name names can be reached by deadline
// (for a local one: reacts to a connection setup). The server is reached as
// libX11 reaches it: "[protocol/][host]:number[.screen]" names a local socket
// when the host is empty or "unix" (or the protocol is "unix"), else TCP
// port 6000 + number; a local display is tried at its abstract socket, then
// at its file, then (with no host and no protocol) over TCP on this machine.
// Over TCP only the connection is bounded: what listens there may be a
// forwarder (a secure shell's) that checks the authorisation of the first
// request, which this probe cannot give; the watchdog bounds the rest once
// libX11 has connected.
bool x_server_answers(const char *display_name, std::chrono::steady_clock::time_point deadline);

// Bounds the X calls of a read: armed with the connection's socket and a
// deadline before them, disarmed after. When the deadline passes first, it
// shuts the socket down; libX11's wait then ends as if the server had gone.
// The socket it is given is the reader's own copy, closed only after the
// watchdog is disarmed, so it never touches another file.
class XWatchdog {
public:
  // Starts the thread unless it runs; false when it cannot be started.
  bool start();
  // Ends the thread; only in the process that started it.
  void stop();
  void arm(int fd, std::chrono::steady_clock::time_point deadline);
  // Whether the deadline passed before.
  bool disarm();

private:
  static void *run(void *self);
  void watch();

  std::mutex lock_;
  std::condition_variable wake_;
  pthread_t thread_{};
  bool running_ = false, stopping_ = false, idle_ = false, fired_ = false;
  int fd_ = -1;
  std::chrono::steady_clock::time_point deadline_{};
};

} // namespace lxv::platform::posix

#endif
