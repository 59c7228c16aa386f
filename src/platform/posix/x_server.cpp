// The probe of an X server and the watchdog of its connection.
#include "platform/posix/x_server.h"

#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lxv::platform::posix {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline, for poll: at least 0, rounded up.
int millis_until(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : left > 60000 ? 60000 : static_cast<int>(left);
}

// Waits until fd is ready for events or deadline passes.
bool wait_ready(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    int n = poll(&p, 1, millis_until(deadline));
    if (n > 0)
      return true;
    if (n == 0 || errno != EINTR)
      return false;
  }
}

// A socket connected to address by deadline, or -1 with errno telling why.
int connect_by(int family, const sockaddr *address, socklen_t length, Clock::time_point deadline) {
  int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  if (connect(fd, address, length) == 0)
    return fd;
  if (errno == EINPROGRESS && wait_ready(fd, POLLOUT, deadline)) {
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
      return fd;
    errno = error != 0 ? error : ETIMEDOUT;
  } else if (errno == EINPROGRESS) {
    errno = ETIMEDOUT;
  }
  int error = errno;
  close(fd);
  errno = error;
  return -1;
}

// What a probe of one address found.
enum class Reach { answered, silent, absent };

// Whether the server on fd reacts to a connection setup by deadline: it
// answers, or closes the connection. The setup asks for a protocol version no
// server speaks, so a server answers at once with a refusal, without checking
// authorisation and without counting the probe as a client.
Reach answers_setup(int fd, Clock::time_point deadline) {
  const unsigned char setup[12] = {'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Reach reach = Reach::silent;
  if (send(fd, setup, sizeof setup, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof setup)) {
    reach = Reach::answered; // it has closed the connection already
  } else {
    while (reach == Reach::silent && wait_ready(fd, POLLIN, deadline)) {
      char byte;
      if (recv(fd, &byte, 1, 0) >= 0 || (errno != EAGAIN && errno != EINTR))
        reach = Reach::answered;
    }
  }
  close(fd);
  return reach;
}

Reach probe_local(const std::string &path, bool abstract, Clock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::size_t offset = abstract ? 1 : 0;
  if (path.size() + offset >= sizeof address.sun_path)
    return Reach::absent;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                       (abstract ? 0 : 1));
  int fd = connect_by(AF_UNIX, reinterpret_cast<const sockaddr *>(&address), length, deadline);
  if (fd >= 0)
    return answers_setup(fd, deadline);
  return errno == ENOENT || errno == ECONNREFUSED ? Reach::absent : Reach::silent;
}

// Over TCP only the connection is bounded (see x_server.h).
bool connects_tcp(const std::string &host, int number, Clock::time_point deadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  std::string name = host;
  if (name.size() > 2 && name.front() == '[' && name.back() == ']')
    name = name.substr(1, name.size() - 2);
  addrinfo *found = nullptr;
  if (getaddrinfo(name.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0)
    return false;
  bool connected = false;
  for (addrinfo *a = found; a != nullptr && !connected && Clock::now() < deadline; a = a->ai_next) {
    int fd = connect_by(a->ai_family, a->ai_addr, a->ai_addrlen, deadline);
    connected = fd >= 0;
    if (connected)
      close(fd);
  }
  freeaddrinfo(found);
  return connected;
}

} // namespace

bool x_server_answers(const char *display_name, Clock::time_point deadline) {
  std::string name = display_name, protocol;
  if (auto slash = name.rfind('/'); slash != std::string::npos) {
    protocol = name.substr(0, slash);
    name = name.substr(slash + 1);
  }
  auto colon = name.rfind(':');
  if (colon == std::string::npos)
    return false;
  std::string host = name.substr(0, colon);
  const char *digits = name.c_str() + colon + 1;
  char *end = nullptr;
  errno = 0;
  unsigned long number = std::strtoul(digits, &end, 10);
  if (end == digits || errno != 0 || number > 59535 || (*end != '\0' && *end != '.'))
    return false;
  int display = static_cast<int>(number);
  bool unix_protocol = protocol == "unix";
  bool tcp_protocol =
      protocol.empty() || protocol == "tcp" || protocol == "inet" || protocol == "inet6";
  if (!unix_protocol && !host.empty() && host != "unix")
    return tcp_protocol && connects_tcp(host, display, deadline);
  if (!unix_protocol && !protocol.empty())
    return false;
  std::string path = "/tmp/.X11-unix/X" + std::to_string(display);
  for (bool abstract : {true, false})
    if (Reach reach = probe_local(path, abstract, deadline); reach != Reach::absent)
      return reach == Reach::answered;
  return protocol.empty() && host.empty() && connects_tcp("localhost", display, deadline);
}

bool XWatchdog::start() {
  std::lock_guard<std::mutex> guard(lock_);
  if (running_)
    return true;
  stopping_ = false;
  // The program's signals go to its own threads, never to this one.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  running_ = pthread_create(&thread_, nullptr, run, this) == 0;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return running_;
}

void XWatchdog::stop() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!running_)
      return;
    stopping_ = true;
  }
  wake_.notify_one();
  pthread_join(thread_, nullptr);
  running_ = false;
}

void XWatchdog::arm(int fd, Clock::time_point deadline) {
  bool idle;
  {
    std::lock_guard<std::mutex> guard(lock_);
    fd_ = fd;
    deadline_ = deadline;
    fired_ = false;
    idle = idle_;
  }
  // A watchdog waiting for an earlier deadline wakes by itself before this
  // one and sees the new one.
  if (idle)
    wake_.notify_one();
}

bool XWatchdog::disarm() {
  std::lock_guard<std::mutex> guard(lock_);
  fd_ = -1;
  return fired_;
}

void *XWatchdog::run(void *self) {
  static_cast<XWatchdog *>(self)->watch();
  return nullptr;
}

void XWatchdog::watch() {
  std::unique_lock<std::mutex> guard(lock_);
  while (!stopping_) {
    if (fd_ < 0) {
      idle_ = true;
      wake_.wait(guard);
      idle_ = false;
    } else if (Clock::now() >= deadline_) {
      shutdown(fd_, SHUT_RDWR);
      fired_ = true;
      fd_ = -1;
    } else {
      wake_.wait_until(guard, deadline_);
    }
  }
}

} // namespace lxv::platform::posix
