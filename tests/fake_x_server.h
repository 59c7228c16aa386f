// X servers that misbehave, for the key reader's tests: a process of the
// test's own (so that the test stays one thread, and may fork under any
// sanitizer) listens at a display of its own and, to every connection,
// answers in one of the ways a broken server, a stale forwarding or an
// attacker might. The
// setup it answers with is a small made-up one (no screens) that names the
// key codes 8 to 255.
//
// The display is picked free: a number whose abstract socket (for a local
// display) or TCP port 6000 + number on 127.0.0.1 the server can bind, so
// that tests running at once never meet, and no folder is needed.
#ifndef LXV_TESTS_FAKE_X_SERVER_H
#define LXV_TESTS_FAKE_X_SERVER_H

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace lxv::test {

enum class FakeX {
  silent,         // takes the connection and never reads or answers
  frozen,         // answers the setup, then reads every request and answers none
  closing,        // answers the setup, then closes the connection
  garbage,        // answers the setup, then answers every request with random bytes
  huge_reply,     // answers the setup, then the first request with a reply that
                  // claims 2 GiB and sends no more
  refusing_setup, // answers the setup with a refusal
};

enum class FakeTransport {
  local,               // DISPLAY=":N", the abstract socket "/tmp/.X11-unix/XN"
  tcp,                 // DISPLAY="127.0.0.1:N", TCP port 6000 + N
  local_name_over_tcp, // DISPLAY=":N" with no local socket there: TCP on this machine
};

inline const char *fake_x_name(FakeX kind) {
  switch (kind) {
  case FakeX::silent:
    return "silent";
  case FakeX::frozen:
    return "frozen after the setup";
  case FakeX::closing:
    return "closing after the setup";
  case FakeX::garbage:
    return "sending garbage";
  case FakeX::huge_reply:
    return "claiming a 2 GiB reply";
  case FakeX::refusing_setup:
    return "refusing the setup";
  }
  return "?";
}

class FakeXServer {
public:
  // Null when no display number could be bound.
  static std::unique_ptr<FakeXServer> start(FakeX kind, FakeTransport transport) {
    std::unique_ptr<FakeXServer> server(new FakeXServer(kind));
    for (int n = 1000 + static_cast<int>(getpid() % 4000), tries = 0;
         server->listener_ < 0 && tries < 200; ++n, ++tries)
      server->listen_at(n, transport);
    if (server->listener_ < 0)
      return nullptr;
    server->pid_ = fork();
    if (server->pid_ == 0) {
      server->serve();
      _exit(0);
    }
    if (server->pid_ < 0)
      return nullptr;
    // The server's process holds the sockets now.
    close(server->listener_);
    server->listener_ = -1;
    return server;
  }

  ~FakeXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {listener_, held_})
      if (fd >= 0)
        close(fd);
  }

  const std::string &display() const { return display_; }

private:
  explicit FakeXServer(FakeX kind) : kind_(kind) {}

  static int bound_socket(int family, const sockaddr *address, socklen_t length, bool listening) {
    int fd = socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
      return -1;
    if (bind(fd, address, length) != 0 || (listening && listen(fd, 64) != 0)) {
      close(fd);
      return -1;
    }
    return fd;
  }

  // The abstract socket of display n, bound here; -1 when another has it.
  static int abstract_socket(int n, bool listening) {
    std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, path.data(), path.size());
    auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    return bound_socket(AF_UNIX, reinterpret_cast<sockaddr *>(&address), length, listening);
  }

  void listen_at(int n, FakeTransport transport) {
    if (transport == FakeTransport::local) {
      listener_ = abstract_socket(n, true);
      display_ = ":" + std::to_string(n);
      return;
    }
    if (transport == FakeTransport::local_name_over_tcp) {
      // No local server at n while the test runs: the abstract name is held
      // by a socket that does not listen (a connection to it is refused, as
      // where none is), and no file is there.
      std::string file = "/tmp/.X11-unix/X" + std::to_string(n);
      if (access(file.c_str(), F_OK) == 0)
        return;
      held_ = abstract_socket(n, false);
      if (held_ < 0)
        return;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(6000 + n));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    listener_ = bound_socket(AF_INET, reinterpret_cast<sockaddr *>(&address), sizeof address, true);
    if (listener_ < 0 && held_ >= 0) {
      close(held_);
      held_ = -1;
    }
    display_ = (transport == FakeTransport::tcp ? "127.0.0.1:" : ":") + std::to_string(n);
  }

  // The made-up setup's answer: success, protocol 11.0, key codes 8 to 255,
  // the vendor "fake", no formats and no screens.
  static std::vector<uint8_t> setup_answer() {
    std::vector<uint8_t> answer(8 + 32 + 4, 0);
    auto put16 = [&](std::size_t at, uint16_t v) { std::memcpy(&answer[at], &v, 2); };
    auto put32 = [&](std::size_t at, uint32_t v) { std::memcpy(&answer[at], &v, 4); };
    answer[0] = 1;
    put16(2, 11);
    put16(6, static_cast<uint16_t>((answer.size() - 8) / 4));
    put32(12, 0x00200000); // resource id base
    put32(16, 0x001fffff); // resource id mask
    put16(24, 4);          // vendor length
    put16(26, 0xffff);     // longest request
    answer[32] = 32;       // scanline unit
    answer[33] = 32;       // scanline pad
    answer[34] = 8;        // min key code
    answer[35] = 255;      // max key code
    std::memcpy(&answer[40], "fake", 4);
    return answer;
  }

  struct Client {
    int fd;
    std::vector<uint8_t> in;
    bool set_up = false, answered = false;
  };

  // The length of a whole setup request at the front of in, or 0.
  static std::size_t setup_length(const std::vector<uint8_t> &in) {
    if (in.size() < 12)
      return 0;
    uint16_t name = 0, data = 0;
    std::memcpy(&name, &in[6], 2);
    std::memcpy(&data, &in[8], 2);
    std::size_t length = 12 + ((name + 3U) & ~3U) + ((data + 3U) & ~3U);
    return in.size() >= length ? length : 0;
  }

  static void send_all(int fd, const std::vector<uint8_t> &bytes) {
    (void)!send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  }

  // Reads what the client sent and answers as the kind does; false when
  // the connection is to be closed.
  bool serve_client(Client &c) {
    uint8_t buf[4096];
    ssize_t n = recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n <= 0)
      return n < 0 && errno == EAGAIN;
    c.in.insert(c.in.end(), buf, buf + n);
    if (!c.set_up) {
      std::size_t length = setup_length(c.in);
      if (length == 0)
        return true;
      c.in.erase(c.in.begin(), c.in.begin() + static_cast<std::ptrdiff_t>(length));
      c.set_up = true;
      if (kind_ == FakeX::refusing_setup) {
        std::vector<uint8_t> refusal = {0, 4, 11, 0, 0, 0, 1, 0, 'n', 'o', 'p', 'e'};
        send_all(c.fd, refusal);
        return true;
      }
      send_all(c.fd, setup_answer());
      if (kind_ == FakeX::closing)
        return false;
      if (c.in.empty())
        return true;
    }
    if (kind_ == FakeX::garbage) {
      std::uniform_int_distribution<int> size(32, 2048), byte(0, 255);
      std::vector<uint8_t> noise(static_cast<std::size_t>(size(random_)));
      for (auto &b : noise)
        b = static_cast<uint8_t>(byte(random_));
      send_all(c.fd, noise);
    } else if (kind_ == FakeX::huge_reply && !c.answered) {
      std::vector<uint8_t> head(32, 0);
      head[0] = 1;
      head[2] = 1; // the first request's sequence number
      uint32_t units = 0x20000000;
      std::memcpy(&head[4], &units, 4);
      send_all(c.fd, head);
      c.answered = true;
    }
    c.in.clear();
    return true;
  }

  void serve() {
    std::vector<Client> clients;
    std::vector<int> silent;
    for (;;) {
      std::vector<pollfd> fds = {{listener_, POLLIN, 0}};
      for (const auto &c : clients)
        fds.push_back({c.fd, POLLIN, 0});
      if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
        break;
      if ((fds[0].revents & POLLIN) != 0) {
        int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0 && kind_ == FakeX::silent)
          silent.push_back(fd);
        else if (fd >= 0)
          clients.push_back({fd, {}, false, false});
      }
      for (std::size_t i = clients.size(); i-- > 0;)
        if (fds[1 + i].revents != 0 && !serve_client(clients[i])) {
          close(clients[i].fd);
          clients.erase(clients.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const auto &c : clients)
      close(c.fd);
    for (int fd : silent)
      close(fd);
  }

  FakeX kind_;
  int listener_ = -1, held_ = -1;
  pid_t pid_ = -1;
  std::string display_;
  std::mt19937 random_{12345};
};

} // namespace lxv::test

#endif
