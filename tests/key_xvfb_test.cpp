// The key state against a real X server: a private Xvfb, driven by xdotool.
// The server runs with -noreset: without it, it resets whenever its last
// client (such as xdotool) leaves, and forgets every key and lock state.
#include "cases/color_key_cases.h"
#include "cli_runner.h"
#include "lexivor/lexivor.hpp"
#include "shared_library.h"
#include "xvfb_server.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Last: the X headers define macros (None, Bool, Status) that other headers
// use as names.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using lxv::cases::KeyAction;
using lxv::test::on_path;
using lxv::test::run;
using lxv::test::Xvfb;

class KeyOnXServer : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char *tool : {"Xvfb", "xdotool"})
      if (!on_path(tool))
        GTEST_SKIP() << tool << " is not installed (Debian packages xvfb and xdotool)";
    server_ = Xvfb::start();
    ASSERT_TRUE(server_) << "Xvfb did not start";
    setenv("DISPLAY", server_->name().c_str(), 1);
    prepare_server();
  }

  void TearDown() override {
    if (display_ != nullptr)
      XCloseDisplay(display_);
    display_ = nullptr;
    server_.reset();
    unsetenv("DISPLAY");
  }

  // The test's own connection tells the key codes of the keys. A stock
  // server tracks no Scroll Lock state (the key is bound to no modifier);
  // bind it, as users do who want Scroll Lock to work under X.
  void prepare_server() {
    if (display_ != nullptr)
      XCloseDisplay(display_);
    display_ = XOpenDisplay(server_->name().c_str());
    ASSERT_NE(display_, nullptr);
    KeyCode scroll = XKeysymToKeycode(display_, XK_Scroll_Lock);
    ASSERT_NE(scroll, 0);
    XModifierKeymap *map = XGetModifierMapping(display_);
    map = XInsertModifiermapEntry(map, scroll, Mod3MapIndex);
    ASSERT_EQ(XSetModifierMapping(display_, map), MappingSuccess);
    XFreeModifiermap(map);
    XSync(display_, False);
  }

  // Presses, releases or taps a key by its code: xdotool given a key name
  // also presses the left twin of a right-hand modifier.
  void drive(KeyAction action, const char *key) {
    KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key));
    ASSERT_NE(code, 0) << key;
    const char *verb = action == KeyAction::down ? "keydown"
                       : action == KeyAction::up ? "keyup"
                                                 : "key";
    ASSERT_EQ(run({"xdotool", verb, std::to_string(code)}), 0) << verb << " " << key;
  }

  // Presses or releases a key by its code alone ("keydown" or "keyup").
  void drive_code(const char *verb, int code) {
    ASSERT_EQ(run({"xdotool", verb, std::to_string(code)}), 0) << verb << " " << code;
  }

  // Waits briefly for the server to show the expected state, then checks
  // every key name against it.
  void expect_state(uint8_t expected, const std::string &step) {
    SCOPED_TRACE(step);
    auto *state = LXV_EXPORT(GETSTATEOFKEY);
    auto answers = [&] {
      for (const auto &c : lxv::cases::key_name_cases)
        if (state(c.name) != ((expected & c.bit) != 0 ? -1 : 0))
          return false;
      return true;
    };
    for (auto until = std::chrono::steady_clock::now() + 2s;
         !answers() && std::chrono::steady_clock::now() < until;)
      std::this_thread::sleep_for(10ms);
    for (const auto &c : lxv::cases::key_name_cases)
      EXPECT_EQ(state(c.name), (expected & c.bit) != 0 ? -1 : 0) << "name \"" << c.name << "\"";
    EXPECT_EQ(state(nullptr), (expected & lxv::cases::kScrollLock) != 0 ? -1 : 0);
    EXPECT_EQ(LXV_EXPORT(lxv_key_source)(), LXV_KEYS_X_SERVER);
  }

  std::optional<Xvfb> server_;
  Display *display_ = nullptr;
};

TEST_F(KeyOnXServer, EveryNameAnswersWhatTheKeyboardDoes) {
  expect_state(0, "a fresh server");
  for (const auto &step : lxv::cases::key_steps) {
    drive(step.action, step.key);
    const char *verb = step.action == KeyAction::down ? "down "
                       : step.action == KeyAction::up ? "up "
                                                      : "tap ";
    expect_state(step.expected, verb + std::string(step.key));
  }
}

TEST_F(KeyOnXServer, CppAndCommandLine) {
  drive(KeyAction::tap, "Caps_Lock");
  drive(KeyAction::down, "Control_R");
  expect_state(lxv::cases::kCapsLock | lxv::cases::kControl, "caps on, right ctrl held");
  EXPECT_TRUE(lexivor::key_state("CapsLock"));
  EXPECT_TRUE(lexivor::key_state("control"));
  EXPECT_FALSE(lexivor::key_state("Lshift"));
  EXPECT_TRUE(lexivor::key_state(std::string_view("CapsLockX", 8))); // the first 8 bytes
  EXPECT_EQ(lexivor::key_source(), lexivor::KeySource::x_server);
  auto r = lxv::test::run_cli({"key", "capslock", "--verbose"});
  EXPECT_EQ(r.out, "-1 (from the X server)\n");
  EXPECT_EQ(lxv::test::run_cli({"key", "-"}, "CapsLock\nAlt\nControl\nShift\n").out,
            "-1\n0\n-1\n0\n");
  drive(KeyAction::up, "Control_R");
}

// Several threads asking at once share the one connection and all get the
// keyboard's answer.
TEST_F(KeyOnXServer, CallsFromSeveralThreads) {
  drive(KeyAction::tap, "Num_Lock");
  expect_state(lxv::cases::kNumLock, "num lock on");
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 100; ++i)
        wrong += (GETSTATEOFKEY("NumLock") != -1) + (GETSTATEOFKEY("CapsLock") != 0);
    });
  for (auto &t : threads)
    t.join();
  EXPECT_EQ(wrong.load(), 0);
}

// The server goes away: the library answers 0 and the program carries on;
// when a server answers at that display again, the library uses it.
TEST_F(KeyOnXServer, SurvivesTheServerGoingAway) {
  // The server comes back at the same number, so it runs at a number that
  // the servers picking their own (those of tests running at the same time)
  // never reach, and no other server can take it while this one is down.
  XCloseDisplay(display_);
  display_ = nullptr;
  server_.reset();
  for (int n = 400 + getpid() % 400, tries = 0; !server_ && tries < 40; ++n, ++tries)
    server_ = Xvfb::start(n);
  ASSERT_TRUE(server_) << "Xvfb did not start at a high display number";
  setenv("DISPLAY", server_->name().c_str(), 1);
  prepare_server();

  drive(KeyAction::tap, "Caps_Lock");
  expect_state(lxv::cases::kCapsLock, "caps on");
  int number = server_->number();
  XCloseDisplay(display_);
  display_ = nullptr;
  server_->stop();

  EXPECT_EQ(GETSTATEOFKEY("CapsLock"), 0);
  EXPECT_NE(lxv_key_source(), LXV_KEYS_X_SERVER);
  EXPECT_EQ(GETSTATEOFKEY("CapsLock"), 0);

  server_ = Xvfb::start(number);
  ASSERT_TRUE(server_) << "Xvfb did not start again on :" << number;
  prepare_server();
  drive(KeyAction::tap, "Caps_Lock");
  // The library tries a server that did not answer again after a second.
  auto until = std::chrono::steady_clock::now() + 5s;
  while (GETSTATEOFKEY("CapsLock") != -1 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(50ms);
  expect_state(lxv::cases::kCapsLock, "caps on at the new server");
}

// A private copy of the shared library, loaded apart from the one linked
// in: a second copy in the process, which unloading really unloads. Null
// when it cannot be loaded (dlerror tells why).
void *load_private_copy(const char *what) {
  std::string copy = "/tmp/lexivor-" + std::string(what) + "-" + std::to_string(getpid()) + ".so";
  if (run({"cp", LXV_SHARED_LIBRARY_PATH, copy}) != 0)
    return nullptr;
  void *lib = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  std::remove(copy.c_str());
  return lib;
}

// A program that uses libX11 itself keeps its own error handlers and its
// own connection as they were, with two copies of the library in it (one
// linked in, one loaded) reading keys, the loaded one unloaded after.
TEST_F(KeyOnXServer, TheProgramsOwnXHandlersAndConnectionAreLeftAlone) {
  static std::atomic<int> io_errors{0};
  XIOErrorHandler own_io = [](Display *) {
    ++io_errors;
    return 0;
  };
  XErrorHandler own_error = [](Display *, XErrorEvent *) { return 0; };
  XSetIOErrorHandler(own_io);
  XSetErrorHandler(own_error);
  void *lib = load_private_copy("handlers");
  ASSERT_NE(lib, nullptr) << dlerror();
  auto *copy_state = reinterpret_cast<decltype(&GETSTATEOFKEY)>(dlsym(lib, "GETSTATEOFKEY"));
  ASSERT_NE(copy_state, nullptr);
  drive(KeyAction::tap, "Caps_Lock");
  expect_state(lxv::cases::kCapsLock, "caps on");
  auto until = std::chrono::steady_clock::now() + 2s;
  while (copy_state("CapsLock") != -1 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(copy_state("CapsLock"), -1);
  ASSERT_EQ(dlclose(lib), 0);
  EXPECT_EQ(XSetIOErrorHandler(nullptr), own_io);
  EXPECT_EQ(XSetErrorHandler(nullptr), own_error);
  // The program's connection still answers.
  XSync(display_, False);
  char keys[32];
  XQueryKeymap(display_, keys);
  EXPECT_EQ(io_errors.load(), 0);
}

// The held keys are the keys at those places on the keyboard, whatever the
// layout makes of them: on layouts with an AltGr key the right Alt key gives
// ISO_Level3_Shift, and is still an Alt key.
TEST_F(KeyOnXServer, HeldKeysByTheirPlaceOnEveryLayout) {
  if (!on_path("setxkbmap"))
    GTEST_SKIP() << "setxkbmap is not installed (Debian package x11-xkb-utils)";
  struct Place {
    int code; // on the server's evdev key codes
    const char *name;
    uint8_t bit;
  };
  const Place places[] = {
      {50, "left Shift", lxv::cases::kLshift}, {62, "right Shift", lxv::cases::kRshift},
      {37, "left Ctrl", lxv::cases::kControl}, {105, "right Ctrl", lxv::cases::kControl},
      {64, "left Alt", lxv::cases::kAlt},      {108, "right Alt", lxv::cases::kAlt},
  };
  for (const char *layout : {"de", "fr", "es", "us"}) {
    ASSERT_EQ(run({"setxkbmap", "-display", server_->name(), layout}), 0) << layout;
    for (const auto &place : places) {
      std::string step = std::string(layout) + ", " + place.name;
      drive_code("keydown", place.code);
      expect_state(place.bit, step + " held");
      drive_code("keyup", place.code);
      expect_state(0, step + " let go");
    }
  }
}

// With the two-layout options that light a lock's indicator for the second
// layout, the indicator shows the layout, not the lock: a lock reads as its
// locked modifier. The keyboard is mapped anew while the library is
// connected, so the library also follows the change of mapping.
TEST_F(KeyOnXServer, LocksReadTheirModifierWhenTheirLightShowsTheLayout) {
  if (!on_path("setxkbmap"))
    GTEST_SKIP() << "setxkbmap is not installed (Debian package x11-xkb-utils)";
  struct Option {
    const char *option, *indicator, *lock_key;
    uint8_t bit;
  };
  const Option options[] = {
      {"grp_led:caps", "Caps Lock", "Caps_Lock", lxv::cases::kCapsLock},
      {"grp_led:num", "Num Lock", "Num_Lock", lxv::cases::kNumLock},
      {"grp_led:scroll", "Scroll Lock", "Scroll_Lock", lxv::cases::kScrollLock},
  };
  expect_state(0, "before");
  for (const auto &o : options) {
    SCOPED_TRACE(o.option);
    ASSERT_EQ(run({"setxkbmap", "-display", server_->name(), "-layout", "us,ru", "-option", "",
                   "-option", "grp:alt_shift_toggle", "-option", o.option}),
              0);
    prepare_server(); // Scroll Lock bound to a modifier again
    auto lit = [&] {
      Atom atom = XInternAtom(display_, o.indicator, False);
      Bool on = False;
      XkbGetNamedIndicator(display_, atom, nullptr, &on, nullptr, nullptr);
      return on == True;
    };
    auto layout = [&](unsigned group) {
      ASSERT_TRUE(XkbLockGroup(display_, XkbUseCoreKbd, group));
      XSync(display_, False);
    };
    layout(1);
    auto until = std::chrono::steady_clock::now() + 2s;
    while (!lit() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(lit()) << "the second layout does not light " << o.indicator;
    expect_state(0, "second layout, lock off");
    drive(KeyAction::tap, o.lock_key);
    expect_state(o.bit, "second layout, lock on");
    layout(0);
    expect_state(o.bit, "first layout, lock on");
    drive(KeyAction::tap, o.lock_key);
    expect_state(0, "first layout, lock off");
  }
}

// A program that forks after asking: the child must not use the connection
// it inherits (its requests and the parent's would share one socket), and
// the parent goes on answering, while the child asks too and after it has
// gone. Each side runs in a process of its own, so that a hang ends as a
// failure.
TEST_F(KeyOnXServer, AForkedChildConnectsItselfAndTheParentGoesOn) {
  drive(KeyAction::tap, "Caps_Lock");
  expect_state(lxv::cases::kCapsLock, "caps on");
  enum { ok, parent_before, child_answer, parent_meanwhile, parent_after, no_pipe };
  struct Case {
    const char *what;
    bool child_asks;    // for a while, as the parent does
    bool exit_normally; // the child ends with exit: the library's destructors run
  };
  const Case cases[] = {
      {"the child asks while the parent does, and leaves with _exit", true, false},
      {"the child asks while the parent does, and leaves with exit", true, true},
      {"the child only leaves with exit", false, true},
  };
  // Both ask for this long, the parent from when the child has begun.
  auto asking = [](std::chrono::milliseconds how_long) {
    for (auto until = std::chrono::steady_clock::now() + how_long;
         std::chrono::steady_clock::now() < until;)
      if (GETSTATEOFKEY("CapsLock") != -1)
        return false;
    return true;
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    int result = lxv::test::in_process(
        [&] {
          if (GETSTATEOFKEY("CapsLock") != -1)
            return int{parent_before};
          int begun[2];
          if (pipe(begun) != 0)
            return int{no_pipe};
          pid_t child = lxv::test::start_process(
              [&] {
                char byte = 1;
                ssize_t written = write(begun[1], &byte, 1);
                if (c.child_asks && !asking(300ms))
                  return int{child_answer};
                return written == 1 ? int{ok} : int{no_pipe};
              },
              c.exit_normally);
          char byte = 0;
          if (child < 0 || read(begun[0], &byte, 1) != 1)
            return int{no_pipe};
          if (!asking(300ms))
            return int{parent_meanwhile};
          if (int status = lxv::test::finish_process(child, 10s); status != ok)
            return status;
          for (int i = 0; i < 3; ++i)
            if (GETSTATEOFKEY("CapsLock") != -1 || GETSTATEOFKEY("Alt") != 0)
              return int{parent_after};
          return int{ok};
        },
        20s);
    EXPECT_EQ(result, ok) << "1: the parent's first answer, 2: the child's answers, 3: the "
                             "parent's answers beside the child's, 4: after it; -1: a hang; "
                             "128+n: signal n";
  }
  EXPECT_EQ(GETSTATEOFKEY("CapsLock"), -1);
}

} // namespace
