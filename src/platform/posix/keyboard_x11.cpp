// The keyboard's state from an X server, over a connection of the reader's
// own (x_server.h) on which no wait outlasts the bound of a read.
//
// One connection serves every call: opened at the first read for the server
// that DISPLAY names, opened afresh when DISPLAY names another, and closed
// when the server goes away, stops answering or sends nonsense (that read
// answers nothing). A lock guards it, so reads from several threads take
// turns; no thread waits longer than the bound for another's read.
//
// What a read asks, in one exchange: which keys are down (QueryKeymap) and
// which modifiers are locked (the keyboard extension's GetState). A lock key
// is on while the modifier its key locks is locked: the lock lights, which
// keyboard options can make show the layout group instead, are not asked.
// The key codes of the held keys and the modifiers of the lock keys are
// learnt in the first exchange of a connection, and again after the server
// tells of a change of the keyboard's mapping.
#include "platform/posix/keyboard.h"

#include <X11/keysym.h>
#include <pthread.h>
#include <unistd.h>
#include <xcb/xproto.h>
// The extension's header names two fields "explicit", a word of C++.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/platform.h"
#include "platform/posix/x_server.h"

namespace lxv::platform::posix {

namespace {

// The longest a read takes, connection and setup included, and the longest
// a thread waits for another thread's read.
constexpr auto answer_bound = std::chrono::seconds(1);
// A server that did not answer within the bound is tried again after this
// long; one that failed at once (none there, refused, closed, nonsense)
// after retry_interval. The calls between answer at once.
constexpr auto silent_retry_interval = std::chrono::seconds(10);
constexpr auto retry_interval = std::chrono::seconds(1);

// The three lock keys: the key whose modifier tells the lock, and the bit.
struct LockKey {
  uint32_t key;
  uint8_t bit;
};
constexpr LockKey lock_keys[] = {
    {XK_Caps_Lock, kCapsLockOn},
    {XK_Num_Lock, kNumLockOn},
    {XK_Scroll_Lock, kScrollLockOn},
};

// The held keys, found by their place on the keyboard (the server's name for
// the key), not by what the layout makes of them: on layouts with an AltGr
// key the right Alt key gives another symbol but is still an Alt key. The
// symbol finds a key only on a server that names none.
struct HeldKey {
  uint32_t key;
  char place[XCB_XKB_CONST_KEY_NAME_LENGTH];
  uint8_t bit;
};
constexpr HeldKey held_keys[] = {
    {XK_Shift_R, {'R', 'T', 'S', 'H'}, kRightShiftDown},
    {XK_Shift_L, {'L', 'F', 'S', 'H'}, kLeftShiftDown},
    {XK_Control_L, {'L', 'C', 'T', 'L'}, kControlDown},
    {XK_Control_R, {'R', 'C', 'T', 'L'}, kControlDown},
    {XK_Alt_L, {'L', 'A', 'L', 'T'}, kAltDown},
    {XK_Alt_R, {'R', 'A', 'L', 'T'}, kAltDown},
};

// The keyboard extension's name, padded to 4-byte units.
constexpr char xkb_name[] = "XKEYBOARD";
constexpr std::size_t xkb_name_length = sizeof xkb_name - 1;

template <typename T> T read_as(const uint8_t *packet) {
  T value;
  std::memcpy(&value, packet, sizeof value);
  return value;
}

// A DISPLAY value, held without the heap so that the reader is a constant
// the process starts with. A value longer than the room is never held: its
// server is simply looked up again at the next call.
class DisplayName {
public:
  bool holds(const char *name) const { return text_[0] != '\0' && std::strcmp(text_, name) == 0; }
  void keep(const char *name) {
    std::size_t length = std::strlen(name);
    if (length >= sizeof text_)
      length = 0;
    std::memcpy(text_, name, length);
    text_[length] = '\0';
  }
  void forget() { text_[0] = '\0'; }

private:
  char text_[320] = {};
};

class XKeyboard {
public:
  constexpr XKeyboard() = default;
  XKeyboard(const XKeyboard &) = delete;
  XKeyboard &operator=(const XKeyboard &) = delete;

  // A fork waits for a read in progress (at most the bound), so that the
  // child's lock is free.
  void prepare_fork() { pthread_mutex_lock(&lock_); }
  void after_fork() { pthread_mutex_unlock(&lock_); }

  std::optional<uint8_t> read() {
    // On the system clock, the one pthread_mutex_timedlock knows (and the
    // thread sanitizer follows).
    timespec until{};
    clock_gettime(CLOCK_REALTIME, &until);
    until.tv_sec += std::chrono::duration_cast<std::chrono::seconds>(answer_bound).count();
    if (pthread_mutex_timedlock(&lock_, &until) != 0)
      return std::nullopt;
    auto result = read_locked();
    pthread_mutex_unlock(&lock_);
    return result;
  }

private:
  std::optional<uint8_t> read_locked() {
    // A forked process has its parent's connection: the two would share one
    // socket. It closes its own copy and connects afresh.
    if (connection_.is_open() && owner_ != getpid())
      connection_.close();
    const char *name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
      connection_.close();
      return std::nullopt;
    }
    if (connection_.is_open() && !opened_for_.holds(name))
      connection_.close();
    auto deadline = XClock::now() + answer_bound;
    // A connection found broken is tried once more at once: another server
    // may have taken the display's place. One that stopped answering is not.
    for (int attempt = 0; attempt < 2; ++attempt) {
      bool fresh = !connection_.is_open();
      if (fresh) {
        if (failed_for_.holds(name) && XClock::now() < next_try_)
          return std::nullopt;
        if (XStatus status = connect(name, deadline); status != XStatus::ok) {
          give_up_on(name, status);
          return std::nullopt;
        }
      }
      uint8_t flags = 0;
      XStatus status = query(deadline, flags);
      if (status == XStatus::ok) {
        failed_for_.forget();
        return flags;
      }
      connection_.close();
      if (fresh || status == XStatus::timed_out) {
        give_up_on(name, status);
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

  void give_up_on(const char *name, XStatus status) {
    failed_for_.keep(name);
    next_try_ =
        XClock::now() + (status == XStatus::timed_out ? silent_retry_interval : retry_interval);
  }

  // Opens the connection and finds the keyboard extension.
  XStatus connect(const char *name, XClock::time_point deadline) {
    if (XStatus status = connection_.open(name, deadline); status != XStatus::ok)
      return status;
    owner_ = getpid();
    opened_for_.keep(name);
    struct {
      xcb_query_extension_request_t head;
      char name[(xkb_name_length + 3) & ~std::size_t{3}];
    } ask{};
    ask.head.major_opcode = XCB_QUERY_EXTENSION;
    ask.head.name_len = xkb_name_length;
    std::memcpy(ask.name, xkb_name, xkb_name_length);
    std::size_t at = connection_.add(&ask, sizeof ask, true);
    if (XStatus status = connection_.exchange(deadline); status != XStatus::ok)
      return status;
    std::size_t length = 0;
    const uint8_t *packet = answer(at, sizeof(xcb_query_extension_reply_t), length);
    // A server without the keyboard extension cannot tell its locks.
    if (packet == nullptr || read_as<xcb_query_extension_reply_t>(packet).present == 0) {
      connection_.close();
      return XStatus::absent;
    }
    xkb_opcode_ = read_as<xcb_query_extension_reply_t>(packet).major_opcode;
    xcb_xkb_use_extension_request_t use{};
    use.major_opcode = xkb_opcode_;
    use.minor_opcode = XCB_XKB_USE_EXTENSION;
    use.wantedMajor = 1;
    use.wantedMinor = 0;
    use_at_ = connection_.add(&use, sizeof use, true);
    // Changes of the keyboard's description are told as events.
    xcb_xkb_select_events_request_t select{};
    select.major_opcode = xkb_opcode_;
    select.minor_opcode = XCB_XKB_SELECT_EVENTS;
    select.deviceSpec = XCB_XKB_ID_USE_CORE_KBD;
    select.affectWhich = select.selectAll =
        XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
    select.affectMap = select.map = 0xff;
    connection_.add(&select, sizeof select, false);
    must_learn_ = true;
    return XStatus::ok;
  }

  // The questions of a read, with those that learn the keyboard first where
  // it is new or has changed.
  XStatus query(XClock::time_point deadline, uint8_t &flags) {
    if (connection_.take_events())
      must_learn_ = true;
    bool learning = must_learn_;
    std::size_t names_at = 0, modifiers_at = 0, mapping_at = 0;
    if (learning) {
      xcb_xkb_get_names_request_t names{};
      names.major_opcode = xkb_opcode_;
      names.minor_opcode = XCB_XKB_GET_NAMES;
      names.deviceSpec = XCB_XKB_ID_USE_CORE_KBD;
      names.which = XCB_XKB_NAME_DETAIL_KEY_NAMES;
      names_at = connection_.add(&names, sizeof names, true);
      xcb_get_modifier_mapping_request_t modifiers{};
      modifiers.major_opcode = XCB_GET_MODIFIER_MAPPING;
      modifiers_at = connection_.add(&modifiers, sizeof modifiers, true);
      xcb_get_keyboard_mapping_request_t mapping{};
      mapping.major_opcode = XCB_GET_KEYBOARD_MAPPING;
      mapping.first_keycode = connection_.min_keycode();
      mapping.count =
          static_cast<uint8_t>(connection_.max_keycode() - connection_.min_keycode() + 1);
      mapping_at = connection_.add(&mapping, sizeof mapping, true);
    }
    xcb_query_keymap_request_t keymap{};
    keymap.major_opcode = XCB_QUERY_KEYMAP;
    std::size_t keymap_at = connection_.add(&keymap, sizeof keymap, true);
    xcb_xkb_get_state_request_t state{};
    state.major_opcode = xkb_opcode_;
    state.minor_opcode = XCB_XKB_GET_STATE;
    state.deviceSpec = XCB_XKB_ID_USE_CORE_KBD;
    std::size_t state_at = connection_.add(&state, sizeof state, true);
    if (XStatus status = connection_.exchange(deadline); status != XStatus::ok)
      return status;
    std::size_t length = 0;
    if (use_at_ != none) {
      const uint8_t *used = answer(use_at_, sizeof(xcb_xkb_use_extension_reply_t), length);
      use_at_ = none;
      if (used == nullptr || read_as<xcb_xkb_use_extension_reply_t>(used).supported == 0)
        return broken();
    }
    if (learning) {
      if (!learn(names_at, modifiers_at, mapping_at))
        return broken();
      must_learn_ = false;
    }
    const uint8_t *keys = answer(keymap_at, sizeof(xcb_query_keymap_reply_t), length);
    const uint8_t *state_packet = answer(state_at, sizeof(xcb_xkb_get_state_reply_t), length);
    if (keys == nullptr || state_packet == nullptr)
      return broken();
    auto down = read_as<xcb_query_keymap_reply_t>(keys);
    flags = 0;
    for (std::size_t i = 0; i < std::size(held_keys); ++i) {
      unsigned code = held_codes_[i];
      if (code != 0 && (static_cast<unsigned>(down.keys[code / 8]) >> (code % 8) & 1U) != 0)
        flags |= held_keys[i].bit;
    }
    auto locks = read_as<xcb_xkb_get_state_reply_t>(state_packet);
    for (std::size_t i = 0; i < std::size(lock_keys); ++i)
      if ((locks.lockedMods & lock_modifiers_[i]) != 0)
        flags |= lock_keys[i].bit;
    return XStatus::ok;
  }

  // The reply at place at of the last exchange, when it holds at least
  // need bytes.
  const uint8_t *answer(std::size_t at, std::size_t need, std::size_t &length) const {
    const uint8_t *packet = connection_.reply(at, &length);
    return packet != nullptr && length >= need ? packet : nullptr;
  }

  XStatus broken() {
    connection_.close();
    return XStatus::broken;
  }

  // The key codes of the held keys and the modifiers of the lock keys, from
  // the key names, the modifier map and the symbols of every key. False
  // when an answer is shorter than what it says it holds.
  bool learn(std::size_t names_at, std::size_t modifiers_at, std::size_t mapping_at) {
    std::size_t length = 0;
    const uint8_t *names = answer(names_at, sizeof(xcb_xkb_get_names_reply_t), length);
    if (names == nullptr)
      return false;
    auto head = read_as<xcb_xkb_get_names_reply_t>(names);
    std::size_t named = (head.which & XCB_XKB_NAME_DETAIL_KEY_NAMES) != 0 ? head.nKeys : 0;
    if (sizeof head + named * XCB_XKB_CONST_KEY_NAME_LENGTH > length)
      return false;
    const uint8_t *mapping_packet =
        answer(mapping_at, sizeof(xcb_get_keyboard_mapping_reply_t), length);
    if (mapping_packet == nullptr)
      return false;
    auto mapping = read_as<xcb_get_keyboard_mapping_reply_t>(mapping_packet);
    unsigned per_code = mapping.keysyms_per_keycode;
    unsigned codes = connection_.max_keycode() - connection_.min_keycode() + 1U;
    if (sizeof mapping + std::size_t{codes} * per_code * 4 > length)
      return false;
    const uint8_t *symbols = mapping_packet + sizeof mapping;
    // The first key code that gives the symbol, by column as libX11 looks.
    auto code_of = [&](uint32_t key) -> unsigned {
      for (unsigned column = 0; column < per_code; ++column)
        for (unsigned c = 0; c < codes; ++c)
          if (read_as<uint32_t>(symbols + (std::size_t{c} * per_code + column) * 4) == key)
            return connection_.min_keycode() + c;
      return 0;
    };
    auto gives = [&](unsigned code, uint32_t key) {
      if (code < connection_.min_keycode() || code > connection_.max_keycode())
        return false;
      for (unsigned column = 0; column < per_code; ++column)
        if (read_as<uint32_t>(symbols +
                              (std::size_t{code - connection_.min_keycode()} * per_code + column) *
                                  4) == key)
          return true;
      return false;
    };
    for (std::size_t i = 0; i < std::size(held_keys); ++i) {
      held_codes_[i] = 0;
      for (std::size_t k = 0; k < named; ++k)
        if (std::memcmp(names + sizeof head + k * XCB_XKB_CONST_KEY_NAME_LENGTH, held_keys[i].place,
                        XCB_XKB_CONST_KEY_NAME_LENGTH) == 0)
          held_codes_[i] = static_cast<uint8_t>(head.firstKey + k);
      if (held_codes_[i] == 0)
        held_codes_[i] = static_cast<uint8_t>(code_of(held_keys[i].key));
    }
    const uint8_t *modifiers_packet =
        answer(modifiers_at, sizeof(xcb_get_modifier_mapping_reply_t), length);
    if (modifiers_packet == nullptr)
      return false;
    auto modifiers = read_as<xcb_get_modifier_mapping_reply_t>(modifiers_packet);
    unsigned per_modifier = modifiers.keycodes_per_modifier;
    if (sizeof modifiers + 8 * std::size_t{per_modifier} > length)
      return false;
    for (std::size_t i = 0; i < std::size(lock_keys); ++i) {
      lock_modifiers_[i] = 0;
      for (unsigned modifier = 0; modifier < 8; ++modifier)
        for (unsigned k = 0; k < per_modifier; ++k)
          if (gives(modifiers_packet[sizeof modifiers + std::size_t{modifier} * per_modifier + k],
                    lock_keys[i].key))
            lock_modifiers_[i] |= static_cast<uint8_t>(1U << modifier);
    }
    // Caps Lock is the Lock modifier's by the protocol's own rule, on a
    // server whose map binds no key to it.
    if (lock_modifiers_[0] == 0)
      lock_modifiers_[0] = XCB_MOD_MASK_LOCK;
    return true;
  }

  static constexpr std::size_t none = ~std::size_t{0};

  pthread_mutex_t lock_ = PTHREAD_MUTEX_INITIALIZER;
  XConnection connection_;
  pid_t owner_ = 0;        // the process that opened the connection
  DisplayName opened_for_; // the DISPLAY value it was opened for
  DisplayName failed_for_; // the DISPLAY value whose server last failed
  XClock::time_point next_try_{};
  uint8_t xkb_opcode_ = 0;
  std::size_t use_at_ = none; // where the extension's first answer is awaited
  bool must_learn_ = true;
  uint8_t held_codes_[std::size(held_keys)] = {};
  uint8_t lock_modifiers_[std::size(lock_keys)] = {};
};

// The one reader, made before any code of the process runs (constant
// initialisation: no guard a fork could catch half-taken) and never
// destroyed, so that a thread still reading while the process exits finds
// it whole.
union Reader {
  constexpr Reader() : keyboard() {}
  ~Reader() {}
  XKeyboard keyboard;
};
constinit Reader reader;

// Registered when the library is loaded.
[[maybe_unused]] const int fork_handlers =
    pthread_atfork([] { reader.keyboard.prepare_fork(); }, [] { reader.keyboard.after_fork(); },
                   [] { reader.keyboard.after_fork(); });

} // namespace

std::optional<uint8_t> read_x_shift_flags() { return reader.keyboard.read(); }

} // namespace lxv::platform::posix
