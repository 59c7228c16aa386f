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
// second, which ends libX11's wait as if the server had gone away (both in
// x_server.h). A thread never waits longer than that for another thread's
// read either.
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
#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/platform.h"
#include "platform/posix/x_server.h"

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
    if (x_ == nullptr || !x_server_answers(name, Clock::now() + answer_bound))
      return false;
    if (watchdog_ == nullptr) {
      watchdog_ = new XWatchdog;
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
  XWatchdog *watchdog_ = nullptr;
  pid_t watchdog_owner_ = 0; // the process whose thread watches
  KeyCode held_codes_[std::size(held_keys)] = {};
  int indicator_index_[std::size(lock_keys)] = {};
  unsigned lock_mods_[std::size(lock_keys)] = {};
  bool need_state_ = false; // some lock is told by its modifier
  std::string failed_for_;  // the DISPLAY value whose server last did not answer
  Clock::time_point next_try_{};
  Display *inherited_display_ = nullptr; // a parent's, left alone
  XWatchdog *inherited_watchdog_ = nullptr;
};

} // namespace

std::optional<uint8_t> read_x_shift_flags() {
  static XKeyboard keyboard;
  return keyboard.read();
}

} // namespace lxv::platform::posix
