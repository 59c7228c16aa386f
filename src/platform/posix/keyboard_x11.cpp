// The keyboard's state from an X server. libX11 is loaded at run time, so the
// library starts and answers on machines without X; the X headers give only
// types and constants here, and every X function is called through a pointer
// found by name.
//
// One connection serves every call: opened at the first read for the server
// that DISPLAY names, reopened when DISPLAY names another, and given up when
// the server goes away (that read answers nothing; a later one connects
// again), and closed when the library is unloaded. A mutex guards it, so
// reads from several threads take turns.
#include "platform/posix/keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/platform.h"

namespace lxv::platform::posix {

namespace {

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
  decltype(&::XQueryKeymap) QueryKeymap;
  decltype(&::XkbQueryExtension) kbQueryExtension;
  decltype(&::XkbGetNamedIndicator) kbGetNamedIndicator;
  decltype(&::XkbGetState) kbGetState;
  decltype(&::XkbKeysymToModifiers) kbKeysymToModifiers;
  decltype(&::XkbKeycodeToKeysym) kbKeycodeToKeysym;
};

template <typename F> bool find_function(void *lib, const char *name, F &fn) {
  fn = reinterpret_cast<F>(dlsym(lib, name));
  return fn != nullptr;
}

// libX11, loaded once; null when the machine has none (or one too old to let
// a program outlive its server: without an exit handler, Xlib ends the
// process when the connection breaks).
const Xlib *load_xlib() {
  static const Xlib *loaded = [] () -> const Xlib * {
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
              find_function(lib, "XQueryKeymap", x.QueryKeymap) &&
              find_function(lib, "XkbQueryExtension", x.kbQueryExtension) &&
              find_function(lib, "XkbGetNamedIndicator", x.kbGetNamedIndicator) &&
              find_function(lib, "XkbGetState", x.kbGetState) &&
              find_function(lib, "XkbKeysymToModifiers", x.kbKeysymToModifiers) &&
              find_function(lib, "XkbKeycodeToKeysym", x.kbKeycodeToKeysym);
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

// The held keys and their bits; Ctrl and Alt count on either side.
struct HeldKey {
  KeySym key;
  uint8_t bit;
};
constexpr HeldKey held_keys[] = {
    {XK_Shift_R, kRightShiftDown}, {XK_Shift_L, kLeftShiftDown}, {XK_Control_L, kControlDown},
    {XK_Control_R, kControlDown},  {XK_Alt_L, kAltDown},        {XK_Alt_R, kAltDown},
};

constexpr auto retry_interval = std::chrono::seconds(1);

// When a connection breaks, Xlib calls the process's I/O error handler and
// then the connection's exit handler; the default handler ends the process.
// The reader's handler lets the reader's own connection break quietly and
// hands every other connection to the handler installed before it, so the
// program's own connections behave as they did.
std::atomic<Display *> reader_display{nullptr};
std::atomic<XIOErrorHandler> earlier_handler{nullptr};

int on_io_error(Display *display) {
  if (display == reader_display.load())
    return 0;
  XIOErrorHandler earlier = earlier_handler.load();
  return earlier != nullptr ? earlier(display) : 0;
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

class XKeyboard {
public:
  XKeyboard() = default;
  XKeyboard(const XKeyboard &) = delete;
  XKeyboard &operator=(const XKeyboard &) = delete;

  // At unload (or exit) the connection is closed and the error handler
  // given back.
  ~XKeyboard() {
    std::lock_guard<std::mutex> guard(lock_);
    disconnect();
    if (handler_installed_)
      remove_io_error_handler(*x_);
  }

  std::optional<uint8_t> read() {
    std::lock_guard<std::mutex> guard(lock_);
    const char *name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
      disconnect();
      return std::nullopt;
    }
    if (display_ != nullptr && (lost_ || opened_for_ != name))
      disconnect();
    // A connection found broken is tried once more at once: another server
    // may have taken the display's place.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (display_ == nullptr && !connect(name))
        return std::nullopt;
      uint8_t flags = query();
      if (!lost_)
        return flags;
      disconnect();
    }
    return std::nullopt;
  }

private:
  static void on_connection_lost(Display *, void *self) {
    // Called inside an Xlib call of this reader, with its lock held.
    static_cast<XKeyboard *>(self)->lost_ = true;
  }

  bool connect(const char *name) {
    auto now = std::chrono::steady_clock::now();
    if (failed_for_ == name && now < next_try_)
      return false;
    x_ = load_xlib();
    Display *display = x_ == nullptr ? nullptr : x_->OpenDisplay(name);
    if (display == nullptr) {
      failed_for_ = name;
      next_try_ = now + retry_interval;
      return false;
    }
    lost_ = false;
    reader_display.store(display);
    install_io_error_handler(*x_);
    handler_installed_ = true;
    x_->SetIOErrorExitHandler(display, on_connection_lost, this);
    int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!x_->kbQueryExtension(display, &opcode, &event, &error, &major, &minor) || lost_) {
      // A server without the keyboard extension cannot tell its lock states.
      x_->CloseDisplay(display);
      reader_display.store(nullptr);
      failed_for_ = name;
      next_try_ = now + retry_interval;
      return false;
    }
    for (std::size_t i = 0; i < std::size(lock_keys); ++i)
      indicator_atoms_[i] = x_->InternAtom(display, lock_keys[i].indicator, True);
    display_ = display;
    opened_for_ = name;
    failed_for_.clear();
    return !lost_;
  }

  void disconnect() {
    if (display_ != nullptr)
      x_->CloseDisplay(display_);
    display_ = nullptr;
    reader_display.store(nullptr);
    opened_for_.clear();
    lost_ = false;
  }

  uint8_t query() {
    // Events this connection never asked for still arrive (keyboard mapping
    // changes); take them off the queue, and follow the mapping changes.
    while (!lost_ && x_->Pending(display_) > 0) {
      XEvent event;
      x_->NextEvent(display_, &event);
      if (event.type == MappingNotify)
        x_->RefreshKeyboardMapping(&event.xmapping);
    }
    uint8_t flags = 0;
    char keys[32] = {};
    x_->QueryKeymap(display_, keys);
    for (unsigned code = 8; code < 256 && !lost_; ++code) {
      if ((static_cast<unsigned>(static_cast<unsigned char>(keys[code / 8])) >> (code % 8) & 1U) == 0)
        continue;
      KeySym sym = x_->kbKeycodeToKeysym(display_, static_cast<KeyCode>(code), 0, 0);
      for (const auto &held : held_keys)
        if (sym == held.key)
          flags |= held.bit;
    }
    for (std::size_t i = 0; i < std::size(lock_keys) && !lost_; ++i)
      if (lock_on(i))
        flags |= lock_keys[i].bit;
    return lost_ ? 0 : flags;
  }

  bool lock_on(std::size_t i) {
    int index = -1;
    Bool state = False, real = False;
    if (indicator_atoms_[i] != None &&
        x_->kbGetNamedIndicator(display_, indicator_atoms_[i], &index, &state, nullptr, &real))
      return state != False;
    unsigned mods = x_->kbKeysymToModifiers(display_, lock_keys[i].key);
    if (mods == 0)
      return false;
    XkbStateRec kb_state{};
    if (x_->kbGetState(display_, XkbUseCoreKbd, &kb_state) != Success)
      return false;
    return (kb_state.locked_mods & mods) != 0;
  }

  std::mutex lock_;
  const Xlib *x_ = nullptr;
  Display *display_ = nullptr;
  std::string opened_for_; // the DISPLAY value display_ was opened for
  bool lost_ = false;      // the server went away during an Xlib call
  bool handler_installed_ = false;
  Atom indicator_atoms_[std::size(lock_keys)] = {};
  std::string failed_for_; // the DISPLAY value whose server last did not answer
  std::chrono::steady_clock::time_point next_try_{};
};

} // namespace

std::optional<uint8_t> read_x_shift_flags() {
  static XKeyboard keyboard;
  return keyboard.read();
}

} // namespace lxv::platform::posix
