// The keyboard's state from an X server. libX11 is loaded at run time, so the
// library starts and answers on machines without X; the X headers give only
// types and constants here, and every X function is called through a pointer
// found by name.
//
// One connection serves every call: opened at the first read for the server
// that DISPLAY names, reopened when DISPLAY names another, and given up when
// the server goes away (that read answers nothing; a later one connects
// again), and closed when the library is unloaded. A lock guards it, so
// reads from several threads take turns.
//
// libX11 waits for a server's answers without end, so the reader bounds
// every wait itself: a connection is opened only after the server has
// reacted to a connection setup of the reader's own within a second (over
// TCP: has taken the connection), and a watchdog thread shuts the
// connection's socket down when a read's questions are not answered within a
// second, which ends libX11's wait as if the server had gone away. A thread
// never waits longer than that for another thread's read either.
//
// A process made by fork inherits the connection but must not use it: the
// parent's requests and replies travel on the same socket. The child leaves
// it as it is (closing only its own copies of the socket) and connects
// afresh.
#include "platform/posix/keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/platform.h"

namespace lxv::platform::posix {

namespace {

using Clock = std::chrono::steady_clock;

// The longest a read waits for the server, and for another thread's read.
constexpr auto answer_bound = std::chrono::seconds(1);
// A server that did not answer is tried again after this long.
constexpr auto retry_interval = std::chrono::seconds(1);

// The libX11 functions the reader uses, with the types their headers give.
struct Xlib {
  decltype(&::XOpenDisplay) OpenDisplay;
  decltype(&::XCloseDisplay) CloseDisplay;
  decltype(&::XSetIOErrorHandler) SetIOErrorHandler;
  decltype(&::XSetIOErrorExitHandler) SetIOErrorExitHandler;
  decltype(&::XInternAtom) InternAtom;
  decltype(&::XPending) Pending;
  decltype(&::XNextEvent) NextEvent;
  decltype(&::XRefreshKeyboardMapping) RefreshKeyboardMapping;
  decltype(&::XKeysymToKeycode) KeysymToKeycode;
  decltype(&::XQueryKeymap) QueryKeymap;
  decltype(&::XkbQueryExtension) kbQueryExtension;
  decltype(&::XkbGetMap) kbGetMap;
  decltype(&::XkbGetNames) kbGetNames;
  decltype(&::XkbFreeKeyboard) kbFreeKeyboard;
  decltype(&::XkbGetNamedIndicator) kbGetNamedIndicator;
  decltype(&::XkbGetIndicatorState) kbGetIndicatorState;
  decltype(&::XkbGetState) kbGetState;
  decltype(&::XkbKeysymToModifiers) kbKeysymToModifiers;
};

template <typename F> bool find_function(void *lib, const char *name, F &fn) {
  fn = reinterpret_cast<F>(dlsym(lib, name));
  return fn != nullptr;
}

// libX11, loaded once; null when the machine has none (or one too old to let
// a program outlive its server: without an exit handler, Xlib ends the
// process when the connection breaks).
const Xlib *load_xlib() {
  static const Xlib *loaded = []() -> const Xlib * {
    void *lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (lib == nullptr)
      return nullptr;
    static Xlib x;
    bool ok = find_function(lib, "XOpenDisplay", x.OpenDisplay) &&
              find_function(lib, "XCloseDisplay", x.CloseDisplay) &&
              find_function(lib, "XSetIOErrorHandler", x.SetIOErrorHandler) &&
              find_function(lib, "XSetIOErrorExitHandler", x.SetIOErrorExitHandler) &&
              find_function(lib, "XInternAtom", x.InternAtom) &&
              find_function(lib, "XPending", x.Pending) &&
              find_function(lib, "XNextEvent", x.NextEvent) &&
              find_function(lib, "XRefreshKeyboardMapping", x.RefreshKeyboardMapping) &&
              find_function(lib, "XKeysymToKeycode", x.KeysymToKeycode) &&
              find_function(lib, "XQueryKeymap", x.QueryKeymap) &&
              find_function(lib, "XkbQueryExtension", x.kbQueryExtension) &&
              find_function(lib, "XkbGetMap", x.kbGetMap) &&
              find_function(lib, "XkbGetNames", x.kbGetNames) &&
              find_function(lib, "XkbFreeKeyboard", x.kbFreeKeyboard) &&
              find_function(lib, "XkbGetNamedIndicator", x.kbGetNamedIndicator) &&
              find_function(lib, "XkbGetIndicatorState", x.kbGetIndicatorState) &&
              find_function(lib, "XkbGetState", x.kbGetState) &&
              find_function(lib, "XkbKeysymToModifiers", x.kbKeysymToModifiers);
    if (!ok) {
      dlclose(lib);
      return nullptr;
    }
    return &x;
  }();
  return loaded;
}

// The three lock keys: the indicator that shows each, the key whose locked
// modifier stands in where a server has no such indicator, and its bit.
struct LockKey {
  const char *indicator;
  KeySym key;
  uint8_t bit;
};
constexpr LockKey lock_keys[] = {
    {"Caps Lock", XK_Caps_Lock, kCapsLockOn},
    {"Num Lock", XK_Num_Lock, kNumLockOn},
    {"Scroll Lock", XK_Scroll_Lock, kScrollLockOn},
};

// The held keys, found by their place on the keyboard (the server's name for
// the key), not by what the layout makes of them: on layouts with an AltGr
// key the right Alt key gives another symbol but is still an Alt key. The
// symbol finds a key only on a server that names none.
struct HeldKey {
  KeySym key;
  char place[XkbKeyNameLength + 1];
  uint8_t bit;
};
constexpr HeldKey held_keys[] = {
    {XK_Shift_R, "RTSH", kRightShiftDown}, {XK_Shift_L, "LFSH", kLeftShiftDown},
    {XK_Control_L, "LCTL", kControlDown},  {XK_Control_R, "RCTL", kControlDown},
    {XK_Alt_L, "LALT", kAltDown},          {XK_Alt_R, "RALT", kAltDown},
};

// ---- Does a server answer? ------------------------------------------------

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

// Over TCP only the connection is bounded: what listens there may be a
// forwarder (a secure shell's) that checks the authorisation of the first
// request, which this probe cannot give; the watchdog bounds the rest once
// libX11 has connected.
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

// Whether the X server that a display name names can be reached by deadline
// (for a local one: reacts to a connection setup). The server is reached as
// libX11 reaches it: "[protocol/][host]:number[.screen]" names a local socket
// when the host is empty or "unix" (or the protocol is "unix"), else TCP
// port 6000 + number; a local display is tried at its abstract socket, then
// at its file, then (with no host and no protocol) over TCP on this machine.
bool server_answers(const char *display_name, Clock::time_point deadline) {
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

// ---- The watchdog -----------------------------------------------------------

// Bounds the X calls of a read: armed with the connection's socket and a
// deadline before them, disarmed after. When the deadline passes first, it
// shuts the socket down; libX11's wait then ends as if the server had gone.
// The socket it is given is the reader's own copy, closed only after the
// watchdog is disarmed, so it never touches another file.
class Watchdog {
public:
  bool start() {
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

  // Ends the thread; only in the process that started it.
  void stop() {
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

  void arm(int fd, Clock::time_point deadline) {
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

  // Whether the deadline passed before.
  bool disarm() {
    std::lock_guard<std::mutex> guard(lock_);
    fd_ = -1;
    return fired_;
  }

private:
  static void *run(void *self) {
    static_cast<Watchdog *>(self)->watch();
    return nullptr;
  }

  void watch() {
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

  std::mutex lock_;
  std::condition_variable wake_;
  pthread_t thread_{};
  bool running_ = false, stopping_ = false, idle_ = false, fired_ = false;
  int fd_ = -1;
  Clock::time_point deadline_{};
};

// ---- The reader's lock --------------------------------------------------------

// A mutex whose waiters give up after a while. The deadline is on the
// system clock, the only one pthread_mutex_timedlock knows.
class ReaderLock {
public:
  ReaderLock() = default;
  ReaderLock(const ReaderLock &) = delete;
  ReaderLock &operator=(const ReaderLock &) = delete;

  void lock() { pthread_mutex_lock(&mutex_); }
  void unlock() { pthread_mutex_unlock(&mutex_); }
  bool try_lock_for(std::chrono::nanoseconds wait) {
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    auto total = until.tv_nsec + wait.count();
    until.tv_sec += static_cast<time_t>(total / 1000000000);
    until.tv_nsec = static_cast<long>(total % 1000000000);
    return pthread_mutex_timedlock(&mutex_, &until) == 0;
  }

private:
  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
};

// ---- The I/O error handler ----------------------------------------------------

// When a connection breaks, Xlib calls the process's I/O error handler and
// then the connection's exit handler; the default handler ends the process.
// The reader's handler lets the reader's own connection break quietly and
// hands every other connection to the handler installed before it, so the
// program's own connections behave as they did.
std::atomic<Display *> reader_display{nullptr};
std::atomic<XIOErrorHandler> earlier_handler{nullptr};

// Two copies of the library in one process (one linked in, one loaded) may
// each hold the other's handler as the earlier one; the copy called a second
// time for the same break ends the round.
thread_local bool handling_io_error = false;

int on_io_error(Display *display) {
  if (display == reader_display.load() || handling_io_error)
    return 0;
  XIOErrorHandler earlier = earlier_handler.load();
  handling_io_error = true;
  int result = earlier != nullptr ? earlier(display) : 0;
  handling_io_error = false;
  return result;
}

// Puts on_io_error in front, keeping whatever handler it replaces (the
// program may have installed its own since the last connection).
void install_io_error_handler(const Xlib &x) {
  XIOErrorHandler replaced = x.SetIOErrorHandler(on_io_error);
  if (replaced != on_io_error)
    earlier_handler.store(replaced);
}

// Gives the handler's place back when the library is unloaded, so that
// libX11 never calls into code that is gone. A handler the program put in
// front since stays where it is.
void remove_io_error_handler(const Xlib &x) {
  XIOErrorHandler current = x.SetIOErrorHandler(earlier_handler.load());
  if (current != on_io_error)
    x.SetIOErrorHandler(current);
}

// ---- The reader -----------------------------------------------------------------

class XKeyboard;
XKeyboard *the_keyboard = nullptr;

class XKeyboard {
public:
  XKeyboard() {
    // A fork waits for a read in progress, so that the child's lock is free.
    the_keyboard = this;
    pthread_atfork([] { the_keyboard->lock_.lock(); }, [] { the_keyboard->lock_.unlock(); },
                   [] { the_keyboard->lock_.unlock(); });
  }
  XKeyboard(const XKeyboard &) = delete;
  XKeyboard &operator=(const XKeyboard &) = delete;

  // At unload (or exit) the connection is closed and the error handler
  // given back; a forked process leaves its parent's connection alone.
  ~XKeyboard() {
    lock_.lock();
    leave_inherited();
    disconnect();
    if (watchdog_ != nullptr)
      watchdog_->stop();
    delete watchdog_;
    watchdog_ = nullptr;
    if (handler_installed_)
      remove_io_error_handler(*x_);
    lock_.unlock();
  }

  std::optional<uint8_t> read() {
    if (!lock_.try_lock_for(answer_bound))
      return std::nullopt;
    std::lock_guard<ReaderLock> guard(lock_, std::adopt_lock);
    leave_inherited();
    const char *name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
      disconnect();
      return std::nullopt;
    }
    if (display_ != nullptr && (lost_ || opened_for_ != name))
      disconnect();
    // A connection found broken is tried once more at once: another server
    // may have taken the display's place. One that stopped answering is not.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (display_ == nullptr && !connect(name))
        return std::nullopt;
      // A connection has a started watchdog: open_display starts it first,
      // and leave_inherited drops both together.
      // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
      watchdog_->arm(watch_fd_, Clock::now() + answer_bound);
      uint8_t flags = query();
      bool silent = watchdog_->disarm();
      if (!lost_)
        return flags;
      disconnect();
      if (silent) {
        give_up_on(name);
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

private:
  static void on_connection_lost(Display *, void *self) {
    // Called inside an Xlib call of this reader, with its lock held.
    static_cast<XKeyboard *>(self)->lost_ = true;
  }

  void give_up_on(const char *name) {
    failed_for_ = name;
    next_try_ = Clock::now() + retry_interval;
  }

  // In a forked process: forgets the parent's connection and watchdog
  // without a word to the server (libX11 would write on the shared socket),
  // closing only this process's copies of the socket. Both stay reachable so
  // that a leak checker sees them as kept.
  void leave_inherited() {
    pid_t self = getpid();
    if (watchdog_ != nullptr && watchdog_owner_ != self) {
      inherited_watchdog_ = watchdog_;
      watchdog_ = nullptr;
    }
    if (display_ == nullptr || owner_ == self)
      return;
    close(ConnectionNumber(display_));
    close(watch_fd_);
    inherited_display_ = display_;
    display_ = nullptr;
    watch_fd_ = -1;
    reader_display.store(nullptr);
    opened_for_.clear();
    lost_ = false;
    owner_ = 0;
  }

  bool connect(const char *name) {
    auto now = Clock::now();
    if (failed_for_ == name && now < next_try_)
      return false;
    if (!open_display(name)) {
      give_up_on(name);
      return false;
    }
    failed_for_.clear();
    return true;
  }

  bool open_display(const char *name) {
    x_ = load_xlib();
    if (x_ == nullptr || !server_answers(name, Clock::now() + answer_bound))
      return false;
    if (watchdog_ == nullptr) {
      watchdog_ = new Watchdog;
      watchdog_owner_ = getpid();
    }
    if (!watchdog_->start())
      return false;
    Display *display = x_->OpenDisplay(name);
    if (display == nullptr)
      return false;
    owner_ = getpid();
    watch_fd_ = fcntl(ConnectionNumber(display), F_DUPFD_CLOEXEC, 0);
    lost_ = false;
    reader_display.store(display);
    install_io_error_handler(*x_);
    handler_installed_ = true;
    x_->SetIOErrorExitHandler(display, on_connection_lost, this);
    display_ = display;
    opened_for_ = name;
    if (watch_fd_ < 0) {
      disconnect();
      return false;
    }
    watchdog_->arm(watch_fd_, Clock::now() + answer_bound);
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    // A server without the keyboard extension cannot tell its lock states.
    bool ok = x_->kbQueryExtension(display, &opcode, &event, &error, &major, &minor) && !lost_ &&
              learn_keyboard();
    watchdog_->disarm();
    if (!ok || lost_) {
      disconnect();
      return false;
    }
    return true;
  }

  // Closes the connection, within the bound of a read: a server that has
  // stopped answering would hold libX11's goodbye for ever.
  void disconnect() {
    if (display_ != nullptr) {
      // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
      watchdog_->arm(watch_fd_, Clock::now() + answer_bound);
      x_->CloseDisplay(display_);
      watchdog_->disarm();
      close(watch_fd_);
    }
    display_ = nullptr;
    watch_fd_ = -1;
    owner_ = 0;
    reader_display.store(nullptr);
    opened_for_.clear();
    lost_ = false;
  }

  // What a read needs from the keyboard's description, asked once per
  // connection and again when the server announces a change of the keyboard
  // mapping: the key codes of the held keys, and the indicator (or else the
  // modifier) that shows each lock.
  bool learn_keyboard() {
    XkbDescPtr xkb = x_->kbGetMap(display_, 0, XkbUseCoreKbd);
    bool named = xkb != nullptr && !lost_ &&
                 x_->kbGetNames(display_, XkbKeyNamesMask, xkb) == Success && !lost_ &&
                 xkb->names != nullptr && xkb->names->keys != nullptr;
    for (std::size_t i = 0; i < std::size(held_keys) && !lost_; ++i) {
      held_codes_[i] = 0;
      for (unsigned code = named ? xkb->min_key_code : 1; named && code <= xkb->max_key_code;
           ++code)
        if (std::strncmp(xkb->names->keys[code].name, held_keys[i].place, XkbKeyNameLength) == 0)
          held_codes_[i] = static_cast<KeyCode>(code);
      if (held_codes_[i] == 0)
        held_codes_[i] = x_->KeysymToKeycode(display_, held_keys[i].key);
    }
    if (xkb != nullptr)
      x_->kbFreeKeyboard(xkb, 0, True);
    need_state_ = false;
    for (std::size_t i = 0; i < std::size(lock_keys) && !lost_; ++i) {
      indicator_index_[i] = -1;
      lock_mods_[i] = 0;
      Atom atom = x_->InternAtom(display_, lock_keys[i].indicator, True);
      int index = -1;
      Bool state = False, real = False;
      if (atom != None && !lost_ &&
          x_->kbGetNamedIndicator(display_, atom, &index, &state, nullptr, &real) && index >= 0 &&
          index < XkbNumIndicators) {
        indicator_index_[i] = index;
      } else if (!lost_) {
        lock_mods_[i] = x_->kbKeysymToModifiers(display_, lock_keys[i].key);
        need_state_ = need_state_ || lock_mods_[i] != 0;
      }
    }
    return !lost_;
  }

  // Two questions to the server: which keys are down, and which indicators
  // are lit (a third, the locked modifiers, only where a lock has no
  // indicator).
  uint8_t query() {
    // Events this connection never asked for still arrive (keyboard mapping
    // changes); take them off the queue, and follow the mapping changes.
    bool changed = false;
    while (!lost_ && x_->Pending(display_) > 0) {
      XEvent event;
      x_->NextEvent(display_, &event);
      if (event.type == MappingNotify)
        x_->RefreshKeyboardMapping(&event.xmapping);
      changed = true;
    }
    if (changed && !lost_)
      learn_keyboard();
    uint8_t flags = 0;
    char keys[32] = {};
    if (!lost_)
      x_->QueryKeymap(display_, keys);
    for (std::size_t i = 0; i < std::size(held_keys); ++i) {
      unsigned code = held_codes_[i];
      if (code != 0 &&
          (static_cast<unsigned>(static_cast<unsigned char>(keys[code / 8])) >> (code % 8) & 1U) !=
              0)
        flags |= held_keys[i].bit;
    }
    unsigned lit = 0;
    if (!lost_ && x_->kbGetIndicatorState(display_, XkbUseCoreKbd, &lit) != Success)
      lit = 0;
    XkbStateRec state{};
    if (need_state_ && !lost_ && x_->kbGetState(display_, XkbUseCoreKbd, &state) != Success)
      state = XkbStateRec{};
    for (std::size_t i = 0; i < std::size(lock_keys); ++i) {
      bool on = indicator_index_[i] >= 0 ? (lit >> indicator_index_[i] & 1U) != 0
                                         : (state.locked_mods & lock_mods_[i]) != 0;
      if (on)
        flags |= lock_keys[i].bit;
    }
    return lost_ ? 0 : flags;
  }

  ReaderLock lock_;
  const Xlib *x_ = nullptr;
  Display *display_ = nullptr;
  pid_t owner_ = 0;        // the process that opened display_
  int watch_fd_ = -1;      // the reader's own copy of display_'s socket
  std::string opened_for_; // the DISPLAY value display_ was opened for
  bool lost_ = false;      // the server went away during an Xlib call
  bool handler_installed_ = false;
  Watchdog *watchdog_ = nullptr;
  pid_t watchdog_owner_ = 0; // the process whose thread watches
  KeyCode held_codes_[std::size(held_keys)] = {};
  int indicator_index_[std::size(lock_keys)] = {};
  unsigned lock_mods_[std::size(lock_keys)] = {};
  bool need_state_ = false; // some lock is told by its modifier
  std::string failed_for_;  // the DISPLAY value whose server last did not answer
  Clock::time_point next_try_{};
  Display *inherited_display_ = nullptr; // a parent's, left alone
  Watchdog *inherited_watchdog_ = nullptr;
};

} // namespace

std::optional<uint8_t> read_x_shift_flags() {
  static XKeyboard keyboard;
  return keyboard.read();
}

} // namespace lxv::platform::posix
