// A connection to an X server on which no wait outlasts a deadline. It
// speaks the X protocol itself, with the wire layouts of libxcb's protocol
// headers: libxcb and libX11 wait without a bound for a server's answer to
// the connection setup and for the rest of every packet whose first bytes
// have come, so a server that stops answering (or a stale forwarding that
// never answered) would hold the caller for ever. Here every step (the
// connection, the setup, each exchange of requests and replies) polls the
// socket with the caller's deadline; a server that closes the connection,
// sends what is not X, or claims an answer longer than max_reply ends the
// step at once. Nothing here calls exit, abort or raises a signal, and no
// handler of the process is touched.
#ifndef LXV_PLATFORM_POSIX_X_SERVER_H
#define LXV_PLATFORM_POSIX_X_SERVER_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lxv::platform::posix {

using XClock = std::chrono::steady_clock;

// What a step came to.
enum class XStatus : uint8_t {
  ok,
  absent,    // no server there, the name names none, or the server refused us
  broken,    // the server closed the connection or sent what is not X
  timed_out, // the deadline passed first
};

class XConnection {
public:
  // The longest answer taken (a keyboard's whole mapping is a few
  // kilobytes); a claim of more is nonsense, and no memory is set aside
  // for it.
  static constexpr std::size_t max_reply = std::size_t{1} << 20;

  constexpr XConnection() = default;
  XConnection(const XConnection &) = delete;
  XConnection &operator=(const XConnection &) = delete;
  ~XConnection() { close(); }

  // Connects to the server that display_name names and makes the
  // connection setup, by deadline. The name is read as libxcb reads it
  // ("[protocol/][host]:number[.screen]"): an empty host or "unix" is this
  // machine's socket (the abstract one, then the file under
  // /tmp/.X11-unix), and with an empty host TCP on this machine after
  // them; another host is TCP port 6000 + number. The authorisation is the
  // MIT-MAGIC-COOKIE-1 entry that libXau finds for the display. A host
  // name is looked up by the system's resolver, within its own bounds.
  XStatus open(const char *display_name, XClock::time_point deadline);
  // Closes this process's copy of the socket without a word to the server
  // (what a forked child does with its parent's connection, too).
  void close();
  bool is_open() const { return fd_ >= 0; }

  // The key codes the server uses, from its answer to the setup.
  uint8_t min_keycode() const { return min_keycode_; }
  uint8_t max_keycode() const { return max_keycode_; }

  // Adds a request (its bytes, at least 4; padded here to 4-byte units and
  // its length field filled in) to the next exchange; answers its place in
  // the exchange.
  std::size_t add(const void *request, std::size_t length, bool has_reply);
  // Sends the requests added since the last exchange and waits, by
  // deadline, for a reply to each that has one. An error answering any of
  // them makes the exchange broken. On anything but ok the connection is
  // closed.
  XStatus exchange(XClock::time_point deadline);
  // The whole reply packet (its 32-byte head and what follows) to the
  // request at place i of the last exchange; length 0 for one without.
  const uint8_t *reply(std::size_t i, std::size_t *length) const;
  // Whether the server sent an event (of those it sends unasked, or that
  // were asked for) since the last call.
  bool take_events();

private:
  struct Pending {
    uint16_t sequence;
    bool has_reply, answered;
    std::size_t offset, length; // of the reply in replies_
  };

  XStatus send_all(const uint8_t *data, std::size_t length, XClock::time_point deadline);
  // Reads what the server has sent, waiting by deadline when there is none.
  XStatus receive(XClock::time_point deadline);
  // Takes the whole packets off the front of in_: false for nonsense.
  bool take_packets();
  XStatus fail(XStatus status);

  int fd_ = -1;
  uint8_t min_keycode_ = 0, max_keycode_ = 0;
  uint16_t sequence_ = 0; // of the last request sent
  bool events_ = false;
  bool exchanged_ = false; // the next add begins another exchange
  std::vector<uint8_t> out_, in_, replies_;
  std::vector<Pending> pending_;
};

} // namespace lxv::platform::posix

#endif
