// The X protocol's connection, setup and exchanges, each bounded by a
// deadline.
#include "platform/posix/x_server.h"

#include <X11/X.h>
#include <X11/Xauth.h>
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lxv::platform::posix {

namespace {

// Milliseconds left until deadline, for poll: at least 0, rounded up.
int millis_until(XClock::time_point deadline) {
  // Rounding up matters for the last fraction: with 0.3 ms left, poll gets 1 rather than 0 and
  // does not give up early.
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - XClock::now()).count();
  // Once the deadline has passed, 0 lets poll look once without blocking. The upper cap keeps the
  // cast to int in range.
  return left <= 0 ? 0 : left > 60000 ? 60000 : static_cast<int>(left);
}

// Waits until fd is ready for events; false when deadline passes first.
bool wait_ready(int fd, short events, XClock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    int n = poll(&p, 1, millis_until(deadline));
    if (n > 0)
      return true;
    // A signal only restarts the wait, and the timeout is worked out afresh, so repeated signals
    // do not push the deadline back. An error on fd also counts as ready; the caller's next call
    // on the socket reports it.
    if (n == 0 || errno != EINTR)
      return false;
  }
}

// A socket connected to address by deadline, or -1 with errno telling why.
int connect_by(int family, const sockaddr *address, socklen_t length, XClock::time_point deadline) {
  // Non-blocking, so that connect returns at once and the wait is left to wait_ready, which keeps
  // the deadline.
  int fd = socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0)
    return -1;
  if (connect(fd, address, length) == 0)
    return fd;
  if (errno == EINPROGRESS && wait_ready(fd, POLLOUT, deadline)) {
    // Writable means just that the attempt is over. SO_ERROR tells whether it succeeded, and its
    // value takes the place of errno on failure.
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
      return fd;
    errno = error != 0 ? error : ETIMEDOUT;
  } else if (errno == EINPROGRESS) {
    errno = ETIMEDOUT;
  }
  // close may change errno, so the reason is saved across it for why_not.
  int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}

// Where a connection went, as the authorisation file names it: this
// machine by its host name, or a TCP peer by its address.
struct Peer {
  // -1 means not connected, which connect_tcp uses to go on to the next address. Nothing here
  // closes the descriptor; XConnection::open takes it over.
  int fd = -1;
  uint16_t family = FamilyLocal;
  // The host name for FamilyLocal, otherwise the raw address in network order: 4 bytes for IPv4,
  // 16 for IPv6.
  std::string address;
};

std::string host_name() {
  // The buffer starts zeroed and its last byte is not offered to gethostname, so the name is
  // terminated even when it is cut.
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0)
    return {};
  return name;
}

// connect_display tries its next way in after absent but stops at timed_out, so the two must stay
// apart.
XStatus why_not(int error) { return error == ETIMEDOUT ? XStatus::timed_out : XStatus::absent; }

XStatus connect_local(const std::string &path, bool abstract, XClock::time_point deadline,
                      Peer &peer) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // An abstract name starts with a zero byte, so the path moves up by one.
  std::size_t offset = abstract ? 1 : 0;
  if (path.size() + offset >= sizeof address.sun_path)
    return XStatus::absent;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  // An abstract name is exactly as long as the length says and has no closing zero, while a file
  // path counts its own. For the 17 characters of /tmp/.X11-unix/X0, with sun_path at offset 2,
  // both come to 20.
  auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() +
                                       (abstract ? 0 : 1));
  peer.fd = connect_by(AF_UNIX, reinterpret_cast<const sockaddr *>(&address), length, deadline);
  if (peer.fd < 0)
    return why_not(errno);
  peer.family = FamilyLocal;
  peer.address = host_name();
  return XStatus::ok;
}

// The authorisation file's name for a TCP peer: this machine's loopback
// addresses are this machine, as for a local socket.
void name_tcp_peer(const sockaddr *address, Peer &peer) {
  peer.family = FamilyLocal;
  peer.address = host_name();
  if (address->sa_family == AF_INET) {
    const auto *in = reinterpret_cast<const sockaddr_in *>(address);
    if ((ntohl(in->sin_addr.s_addr) >> 24) != 127) {
      peer.family = FamilyInternet;
      peer.address.assign(reinterpret_cast<const char *>(&in->sin_addr), 4);
    }
  } else if (address->sa_family == AF_INET6) {
    const auto *in6 = reinterpret_cast<const sockaddr_in6 *>(address);
    // An IPv4 address inside an IPv6 one sits in its last 4 bytes, from offset 12. It is named as
    // plain IPv4, so it matches the same entry as a direct IPv4 connection.
    if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr)) {
      const auto *v4 = reinterpret_cast<const char *>(&in6->sin6_addr) + 12;
      if (static_cast<unsigned char>(v4[0]) != 127) {
        peer.family = FamilyInternet;
        peer.address.assign(v4, 4);
      }
    } else if (!IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr)) {
      peer.family = FamilyInternet6;
      peer.address.assign(reinterpret_cast<const char *>(&in6->sin6_addr), 16);
    }
  }
}

XStatus connect_tcp(const std::string &host, int number, XClock::time_point deadline, Peer &peer) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo *found = nullptr;
  // Display n listens on port 6000 + n, so display 1 is port 6001.
  if (getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0)
    return XStatus::absent;
  XStatus status = XStatus::absent;
  for (addrinfo *a = found; a != nullptr && peer.fd < 0; a = a->ai_next) {
    // Checked before each address, so a host with many addresses does not start new attempts after
    // the deadline.
    if (XClock::now() >= deadline) {
      status = XStatus::timed_out;
      break;
    }
    peer.fd = connect_by(a->ai_family, a->ai_addr, a->ai_addrlen, deadline);
    if (peer.fd >= 0) {
      name_tcp_peer(a->ai_addr, peer);
      status = XStatus::ok;
    } else if (errno == ETIMEDOUT) {
      // A timeout is remembered even if a later address refuses; only a successful connection
      // replaces it.
      status = XStatus::timed_out;
    }
  }
  freeaddrinfo(found);
  return status;
}

// Connects to the display's server as libxcb would.
XStatus connect_display(const char *display_name, int *number, XClock::time_point deadline,
                        Peer &peer) {
  char *parsed_host = nullptr;
  int screen = 0;
  if (xcb_parse_display(display_name, &parsed_host, number, &screen) == 0)
    return XStatus::absent;
  // Copied so that the string from xcb_parse_display, which the caller must free, can go at once.
  std::string host = parsed_host;
  std::free(parsed_host);
  if (!host.empty() && host != "unix")
    return connect_tcp(host, *number, deadline, peer);
  std::string path = "/tmp/.X11-unix/X" + std::to_string(*number);
  XStatus status = XStatus::absent;
  // The abstract socket is tried first, then the file. Only absent moves on: success is final, and
  // after a timeout there is no time left to try more.
  for (bool abstract : {true, false}) {
    status = connect_local(path, abstract, deadline, peer);
    if (status != XStatus::absent)
      return status;
  }
  // With no host named, TCP on this machine is the last resort. The host "unix" asks for a local
  // socket, so its result stands.
  return host.empty() ? connect_tcp("localhost", *number, deadline, peer) : status;
}

// The connection setup's request: this machine's byte order, protocol 11.0
// and the authorisation the file holds for the display, if any.
std::vector<uint8_t> setup_request(const Peer &peer, int number) {
  static const char cookie[] = "MIT-MAGIC-COOKIE-1";
  char *names[] = {const_cast<char *>(cookie)};
  int lengths[] = {static_cast<int>(sizeof cookie - 1)};
  std::string display = std::to_string(number);
  // Asks for the one authorisation method listed in names. The result belongs to the caller, so
  // its name and data are copied before XauDisposeAuth. With no entry both stay empty and the
  // request is just its header.
  Xauth *auth = XauGetBestAuthByAddr(
      peer.family, static_cast<unsigned short>(peer.address.size()), peer.address.data(),
      static_cast<unsigned short>(display.size()), display.data(), 1, names, lengths);
  std::string name, data;
  if (auth != nullptr) {
    name.assign(auth->name, auth->name_length);
    data.assign(auth->data, auth->data_length);
    XauDisposeAuth(auth);
  }
  // The lowest byte of 1 comes first in memory on a little-endian machine. The server then answers
  // in this order, so read16 and read32 need no swapping.
  uint16_t one = 1;
  uint8_t order = 'B';
  if (*reinterpret_cast<const uint8_t *>(&one) == 1)
    order = 'l';
  xcb_setup_request_t head{};
  head.byte_order = order;
  head.protocol_major_version = 11;
  head.protocol_minor_version = 0;
  head.authorization_protocol_name_len = static_cast<uint16_t>(name.size());
  head.authorization_protocol_data_len = static_cast<uint16_t>(data.size());
  std::vector<uint8_t> request(sizeof head);
  std::memcpy(request.data(), &head, sizeof head);
  for (const std::string *part : {&name, &data}) {
    request.insert(request.end(), part->begin(), part->end());
    // Each part is padded to a multiple of 4, while the header holds the unpadded lengths. An
    // 18-byte name and 16 bytes of data after the 12-byte header give 12 + 18 = 30, padded to 32,
    // then 48.
    request.resize((request.size() + 3) & ~std::size_t{3});
  }
  return request;
}

// memcpy because p may point anywhere in a byte buffer, where a cast could read from a misaligned
// address.
uint16_t read16(const uint8_t *p) {
  uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

uint32_t read32(const uint8_t *p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// X's reply, error and event packets.
constexpr uint8_t x_error = 0, x_reply = 1, x_generic_event = 35;
// The setup's answers.
constexpr uint8_t setup_failed = 0, setup_success = 1, setup_authenticate = 2;

} // namespace

XStatus XConnection::open(const char *display_name, XClock::time_point deadline) {
  // Drops any earlier connection together with requests added but not yet sent.
  close();
  int number = 0;
  Peer peer;
  if (XStatus status = connect_display(display_name, &number, deadline, peer);
      status != XStatus::ok)
    return status;
  // From here the connection owns the descriptor, so later failures leave through fail(), which
  // closes it.
  fd_ = peer.fd;
  in_.clear();
  pending_.clear();
  // The server numbers requests from 1 on each connection and does not count the setup, so add()
  // must start again from 0.
  sequence_ = 0;
  events_ = false;
  std::vector<uint8_t> request = setup_request(peer, number);
  if (XStatus status = send_all(request.data(), request.size(), deadline); status != XStatus::ok)
    return fail(status);
  // The answer: 8 bytes whose last two give the length of the rest in
  // 4-byte units, at most 256 KiB.
  while (in_.size() < 8 || in_.size() < 8 + 4 * std::size_t{read16(in_.data() + 6)})
    if (XStatus status = receive(deadline); status != XStatus::ok)
      return fail(status);
  // With 100 in the length field, the answer is 8 + 400 = 408 bytes.
  std::size_t length = 8 + 4 * std::size_t{read16(in_.data() + 6)};
  // A refusal, or a demand for more authentication, counts as no usable server. Any other first
  // byte is not the X protocol.
  if (in_[0] != setup_success)
    return fail(in_[0] == setup_failed || in_[0] == setup_authenticate ? XStatus::absent
                                                                       : XStatus::broken);
  xcb_setup_t setup{};
  // Guards the copy below, which reads the whole fixed part of the setup.
  if (length < sizeof setup)
    return fail(XStatus::broken);
  std::memcpy(&setup, in_.data(), sizeof setup);
  min_keycode_ = setup.min_keycode;
  max_keycode_ = setup.max_keycode;
  // X keycodes start at 8, so a lower minimum or a reversed range marks a broken answer.
  if (min_keycode_ < 8 || max_keycode_ < min_keycode_)
    return fail(XStatus::broken);
  // Only the setup is removed; bytes that came after it are the start of ordinary packets and stay
  // for take_packets.
  in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(length));
  return XStatus::ok;
}

// May be called when nothing is open. With pending_ empty, reply() gives null for every index, and
// exchange() answers broken until the next open().
void XConnection::close() {
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
  out_.clear();
  in_.clear();
  pending_.clear();
  exchanged_ = false;
}

XStatus XConnection::fail(XStatus status) {
  close();
  return status;
}

// Queues a request without sending it and returns the index to give to reply() after exchange().
std::size_t XConnection::add(const void *request, std::size_t length, bool has_reply) {
  // The first request after a finished exchange starts a new batch: indexes count from 0 again and
  // the earlier replies can no longer be reached.
  if (exchanged_) {
    pending_.clear();
    exchanged_ = false;
  }
  // Its length in 4-byte units, padding included, goes in its third and
  // fourth bytes.
  const auto *bytes = static_cast<const uint8_t *>(request);
  std::size_t start = out_.size();
  out_.insert(out_.end(), bytes, bytes + length);
  out_.resize((out_.size() + 3) & ~std::size_t{3});
  // The length written over the copy includes the padding: a request of 10 bytes takes 12 and is
  // sent as 3 units.
  auto units = static_cast<uint16_t>((out_.size() - start) / 4);
  std::memcpy(out_.data() + start + 2, &units, sizeof units);
  // Numbered in the order queued, which is the order sent, so the numbers match those the server
  // puts in its replies.
  pending_.push_back({++sequence_, has_reply, false, 0, 0});
  return pending_.size() - 1;
}

XStatus XConnection::send_all(const uint8_t *data, std::size_t length,
                              XClock::time_point deadline) {
  while (length > 0) {
    // MSG_NOSIGNAL turns a closed connection into an error here instead of a SIGPIPE that could
    // end the process. The send may take just part of the data, so the loop goes on with the rest.
    ssize_t n = send(fd_, data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      data += n;
      length -= static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait_ready(fd_, POLLOUT, deadline))
        return XStatus::timed_out;
    } else {
      return XStatus::broken;
    }
  }
  return XStatus::ok;
}

XStatus XConnection::receive(XClock::time_point deadline) {
  constexpr std::size_t chunk = 4096;
  for (;;) {
    std::size_t had = in_.size();
    // Makes room at the end for recv to fill, then cuts back to what arrived, so in_ holds nothing
    // but received bytes even after an error.
    in_.resize(had + chunk);
    ssize_t n = recv(fd_, in_.data() + had, chunk, MSG_DONTWAIT);
    in_.resize(had + (n > 0 ? static_cast<std::size_t>(n) : 0));
    // Any number of bytes will do; callers loop until they have a whole answer.
    if (n > 0)
      return XStatus::ok;
    // Zero bytes means that the server closed the connection.
    if (n == 0)
      return XStatus::broken;
    if (errno == EINTR)
      continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
      return XStatus::broken;
    if (!wait_ready(fd_, POLLIN, deadline))
      return XStatus::timed_out;
  }
}

bool XConnection::take_packets() {
  std::size_t at = 0;
  // Packets are at least 32 bytes long; less than that waits for more input.
  while (in_.size() - at >= 32) {
    const uint8_t *packet = in_.data() + at;
    // The top bit marks an event sent by another client and is not part of the type.
    uint8_t type = packet[0] & 0x7f;
    std::size_t length = 32;
    if (type == x_reply || type == x_generic_event) {
      uint32_t more = read32(packet + 4);
      // The length counts 4-byte units beyond the first 32 bytes, so 2 means 40 bytes in all. The
      // limit is tested before multiplying, and it keeps a wild length from making in_ grow
      // without bound.
      if (more > (max_reply - 32) / 4)
        return false;
      length += 4 * std::size_t{more};
    }
    // An incomplete packet is left whole in in_ and looked at again from its start after the next
    // receive.
    if (in_.size() - at < length)
      break;
    if (type == x_reply || type == x_error) {
      uint16_t sequence = read16(packet + 2);
      Pending *request = nullptr;
      for (auto &p : pending_)
        if (p.sequence == sequence && !p.answered)
          request = &p;
      // An error for any request, or a reply nobody asked for, is the end.
      if (request == nullptr || type == x_error || !request->has_reply)
        return false;
      request->answered = true;
      // An offset rather than a pointer, since replies_ may move in memory as later replies are
      // added.
      request->offset = replies_.size();
      request->length = length;
      replies_.insert(replies_.end(), packet, packet + length);
    } else {
      // Only the fact that an event came is kept, for take_events; its contents are dropped.
      events_ = true;
    }
    at += length;
  }
  in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

XStatus XConnection::exchange(XClock::time_point deadline) {
  if (fd_ < 0)
    return XStatus::broken;
  // Ends the life of pointers that reply() gave out for the previous exchange.
  replies_.clear();
  XStatus status = send_all(out_.data(), out_.size(), deadline);
  out_.clear();
  if (status != XStatus::ok)
    return fail(status);
  // Requests without a reply are not waited for. If a batch has only such requests, an error for
  // one may show up in a later exchange, where take_packets treats it as the end of the
  // connection.
  auto waiting = [this] {
    for (const auto &p : pending_)
      if (p.has_reply && !p.answered)
        return true;
    return false;
  };
  for (;;) {
    // Packets are taken before receiving, because in_ may already hold whole ones from an earlier
    // read.
    if (!take_packets())
      return fail(XStatus::broken);
    if (!waiting()) {
      exchanged_ = true;
      return XStatus::ok;
    }
    if (status = receive(deadline); status != XStatus::ok)
      return fail(status);
  }
}

// The pointer is good until the next exchange. A request that has no reply gives null and a length
// of 0, as does an index out of range.
const uint8_t *XConnection::reply(std::size_t i, std::size_t *length) const {
  if (i >= pending_.size() || !pending_[i].answered) {
    *length = 0;
    return nullptr;
  }
  *length = pending_[i].length;
  return replies_.data() + pending_[i].offset;
}

// Reading the mark also clears it, so events are reported once, however many came since the last
// call.
bool XConnection::take_events() {
  bool seen = events_;
  events_ = false;
  return seen;
}

} // namespace lxv::platform::posix
