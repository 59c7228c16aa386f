/*
 * Checks colour names and key states from three sides: the exported C functions, the lexivor:: C++
 * interface and the command-line tool started by run_cli. Expected colours come from a shared case
 * table whose entries hold either a fixed value or an index into default_scheme. The system
 * colours are state that outlives a test, so a test that changes one puts the default back before
 * it ends, and the others rely on that. Tests that ask for live key states remove DISPLAY first,
 * then branch on the key source they find, because a console keyboard may be readable.
 */
#include "cases/color_key_cases.h"
#include "cli_runner.h"
#include "lexivor/lexivor.hpp"
#include "platform/posix/keyboard.h"
#include "shared_library.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <strings.h>
#include <thread>
#include <vector>

namespace {

// The classic default colours of the display elements, by index.
constexpr uint32_t default_scheme[21] = {
    0xC0C0C0, 0xC0C0C0, 0x800000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000,
    0x000000, 0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0xFFFFFF, 0x800000,
    0xFFFFFF, 0xC0C0C0, 0x808080, 0xC0C0C0, 0x000000, 0x000000, 0xFFFFFF,
};

// A negative system_index marks a fixed colour; otherwise the entry's value is ignored and the
// default scheme answers, so index 13 gives 0x800000. The result is right only while the system
// colours are unchanged.
uint32_t expected_color(const lxv::cases::ColorCase &c) {
  return c.system_index < 0 ? c.value : default_scheme[c.system_index];
}

TEST(Color, CaseTableThroughTheExport) {
  auto *word_color = LXV_EXPORT(WORDCOLOR);
  for (const auto &c : lxv::cases::color_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.name)));
    EXPECT_EQ(static_cast<uint32_t>(word_color(c.name)), expected_color(c));
    EXPECT_EQ(lexivor::word_color(c.name), expected_color(c));
  }
  // 0 is also the value of a real colour such as WindowText, so the value alone does not tell a
  // missing name; the index does.
  EXPECT_EQ(word_color(nullptr), 0);
}

// lxv_color_index finds the entry WORDCOLOR takes a name for, and -1 for a
// word that is no colour name; the command-line tool checks names with it.
TEST(Color, TheIndexOfANameIsTheEntryWordColorTakes) {
  auto *index_of = LXV_EXPORT(lxv_color_index);
  for (const auto &c : lxv::cases::color_cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.name)));
    int32_t index = index_of(c.name);
    bool listed = false;
    // A plain search that ignores case gives the expected answer independently of the lookup under
    // test.
    for (size_t i = 0; i < lxv_color_name_count(); ++i)
      listed = listed || strcasecmp(c.name, lxv_color_name(i)) == 0;
    // This must stop the test on a mismatch: below, the index is cast to size_t, and a -1 would
    // become a huge one.
    ASSERT_EQ(index >= 0, listed) << index;
    EXPECT_EQ(lexivor::is_color_name(c.name), listed);
    if (listed) {
      EXPECT_EQ(strcasecmp(lxv_color_name(static_cast<size_t>(index)), c.name), 0);
      EXPECT_EQ(lexivor::word_color(lxv_color_name(static_cast<size_t>(index))), expected_color(c));
    }
  }
  EXPECT_EQ(index_of(nullptr), -1);
  EXPECT_EQ(index_of(""), -1);
}

TEST(Color, TheSystemColoursStartAsTheDefaultScheme) {
  auto *get = LXV_EXPORT(lxv_get_sys_color);
  for (int16_t i = 0; i < 21; ++i)
    EXPECT_EQ(get(i), default_scheme[i]) << "index " << i;
  // The values just outside 0 to 20 and the extremes of int16_t answer 0 rather than fail.
  for (int16_t i : {-1, 21, 32767, -32768})
    EXPECT_EQ(get(i), 0u) << "index " << i;
  // 100000 lies outside what the 16-bit loops above can try.
  EXPECT_EQ(lexivor::sys_color(100000), 0u);
}

TEST(Color, NameTableHasThe36NamesInOrder) {
  auto *count = LXV_EXPORT(lxv_color_name_count);
  auto *name = LXV_EXPORT(lxv_color_name);
  ASSERT_EQ(count(), 36u);
  // These places pin the order: a name inserted or dropped among the first sixteen would move
  // BrightWhite or ActiveBorder.
  EXPECT_STREQ(name(0), "Black");
  EXPECT_STREQ(name(15), "BrightWhite");
  EXPECT_STREQ(name(16), "ActiveBorder");
  EXPECT_STREQ(name(35), "WindowText");
  EXPECT_EQ(name(36), nullptr);
  // Every name answers the value the case table gives for it.
  for (size_t i = 0; i < count(); ++i) {
    bool found = false;
    // This comparison respects case, so the case table must hold each name in the spelling of the
    // name table. The loop does not stop at a match, so repeated entries are checked too.
    for (const auto &c : lxv::cases::color_cases)
      if (std::string(c.name) == name(i)) {
        found = true;
        EXPECT_EQ(lexivor::word_color(name(i)), expected_color(c)) << name(i);
      }
    EXPECT_TRUE(found) << name(i) << " is missing from the case table";
  }
}

// The user changes a system colour between two calls: the second call sees
// the new colour.
TEST(Color, AChangedSystemColourIsSeenAtTheNextCall) {
  auto *word_color = LXV_EXPORT(WORDCOLOR);
  auto *set = LXV_EXPORT(lxv_set_sys_color);
  auto *get = LXV_EXPORT(lxv_get_sys_color);
  // BackGround reads entry 1. The old value is kept because the comparison with default_scheme
  // further down needs it back.
  uint32_t before = get(1);
  EXPECT_EQ(static_cast<uint32_t>(word_color("BackGround")), before);
  EXPECT_EQ(set(1, 0x00123456), LXV_OK);
  EXPECT_EQ(static_cast<uint32_t>(word_color("background")), 0x00123456u);
  // The top byte is not part of a colour.
  EXPECT_EQ(set(1, 0xFF654321), LXV_OK);
  EXPECT_EQ(static_cast<uint32_t>(word_color("BACKGROUND")), 0x00654321u);
  EXPECT_EQ(set(1, before), LXV_OK);
  EXPECT_EQ(static_cast<uint32_t>(word_color("BackGround")), before);

  // Out of range: an error, and nothing changes.
  for (int16_t i : {-1, 21, 32767}) {
    EXPECT_EQ(set(i, 0x00ABCDEF), LXV_E_RANGE) << i;
  }
  // Covers the refused writes and also shows that entry 1 was restored.
  for (int16_t i = 0; i < 21; ++i)
    EXPECT_EQ(get(i), default_scheme[i]) << "index " << i;
  EXPECT_FALSE(lexivor::set_sys_color(70000, 0));
  EXPECT_TRUE(lexivor::set_sys_color(13, 0x00000080));
  // The name Highlight reads entry 13, so a change made by index shows under the name.
  EXPECT_EQ(lexivor::word_color("Highlight"), 0x00000080u);
  EXPECT_TRUE(lexivor::set_sys_color(13, default_scheme[13]));
}

// A colour changed by one thread while others read it: every reader sees one
// of the two colours, never a mixture.
TEST(Color, ChangesFromAnotherThread) {
  // The two values differ in every one of their low 24 bits, so a mixture such as 0x0011EE11
  // equals neither.
  constexpr uint32_t a = 0x00111111, b = 0x00EEEEEE;
  // Set before any thread starts; otherwise the first reads could see the default 0xFFFFFF and be
  // counted as odd.
  lexivor::set_sys_color(5, a);
  std::thread writer([&] {
    for (int i = 0; i < 20000; ++i)
      lexivor::set_sys_color(5, i % 2 ? a : b);
  });
  std::vector<std::thread> readers;
  // Sized up front with one counter per reader, so the threads share no element and need no lock.
  // The counters are read only after the joins.
  std::vector<int> odd(4, 0);
  // t is captured by value, since the loop changes it while the threads run.
  for (int t = 0; t < 4; ++t)
    readers.emplace_back([&, t] {
      for (int i = 0; i < 20000; ++i) {
        uint32_t c = lexivor::word_color("Window");
        odd[static_cast<size_t>(t)] += c != a && c != b;
      }
    });
  writer.join();
  for (auto &r : readers)
    r.join();
  for (int n : odd)
    EXPECT_EQ(n, 0);
  lexivor::set_sys_color(5, default_scheme[5]);
}

TEST(Key, NameTable) {
  auto *count = LXV_EXPORT(lxv_key_name_count);
  auto *name = LXV_EXPORT(lxv_key_name);
  ASSERT_EQ(count(), 7u);
  const char *names[] = {"ScrollLock", "NumLock", "CapsLock", "Rshift", "Lshift", "Control", "Alt"};
  for (size_t i = 0; i < 7; ++i)
    EXPECT_STREQ(name(i), names[i]);
  EXPECT_EQ(name(7), nullptr);
}

// Without an X server and without a readable console keyboard, every key
// answers 0, and the answer is never anything but -1 or 0.
TEST(Key, WithoutADisplayNoXServerAnswers) {
  unsetenv("DISPLAY");
  auto *state = LXV_EXPORT(GETSTATEOFKEY);
  auto *source = LXV_EXPORT(lxv_key_source);
  // Kept for the whole test: zero is demanded of every key only when there is no source at all;
  // with a console keyboard a held key may answer -1.
  int32_t from = source();
  EXPECT_NE(from, LXV_KEYS_X_SERVER);
  for (const auto &c : lxv::cases::key_name_cases) {
    int16_t v = state(c.name);
    EXPECT_TRUE(v == 0 || v == -1) << c.name << " answered " << v;
    if (from == LXV_KEYS_NONE) {
      EXPECT_EQ(v, 0) << c.name;
    }
  }
  // A null name is answered like ScrollLock, the first entry of the name table.
  EXPECT_EQ(state(nullptr), state("ScrollLock"));
  if (from == LXV_KEYS_NONE) {
    EXPECT_FALSE(lexivor::key_state("CapsLock"));
    EXPECT_EQ(lexivor::key_source(), lexivor::KeySource::none);
  }
  // A display that names no server is the same as none.
  setenv("DISPLAY", ":32761", 1);
  EXPECT_NE(source(), LXV_KEYS_X_SERVER);
  if (from == LXV_KEYS_NONE) {
    for (const auto &c : lxv::cases::key_name_cases)
      EXPECT_EQ(state(c.name), 0) << c.name;
  }
  unsetenv("DISPLAY");
}

TEST(Key, ConsoleKeyAndLightBitmaps) {
  using lxv::platform::posix::evdev_shift_flags;
  using namespace lxv::cases;
  // Room for 768 key codes and 16 lights, one bit each.
  uint8_t keys[96] = {}, leds[2] = {};
  // Code n is bit n % 8 of byte n / 8: code 42 sets bit 2 of byte 5.
  auto set = [](uint8_t *bits, unsigned n) { bits[n / 8] |= static_cast<uint8_t>(1U << (n % 8)); };
  EXPECT_EQ(evdev_shift_flags(keys, sizeof keys, leds, sizeof leds), 0);
  set(keys, 42); // left shift
  EXPECT_EQ(evdev_shift_flags(keys, sizeof keys, leds, sizeof leds), kLshift);
  set(keys, 54);  // right shift
  set(keys, 97);  // right ctrl
  set(keys, 100); // right alt
  set(leds, 1);   // caps lock
  EXPECT_EQ(evdev_shift_flags(keys, sizeof keys, leds, sizeof leds),
            kLshift | kRshift | kControl | kAlt | kCapsLock);
  uint8_t only_left[96] = {}, locks[1] = {};
  set(only_left, 29); // left ctrl
  set(only_left, 56); // left alt
  set(locks, 0);      // num lock
  set(locks, 2);      // scroll lock
  // Left and right Control, and left and right Alt, share one flag each, while the two Shift keys
  // have their own.
  EXPECT_EQ(evdev_shift_flags(only_left, sizeof only_left, locks, sizeof locks),
            kControl | kAlt | kNumLock | kScrollLock);
  // Short bitmaps read as released keys and dark lights.
  EXPECT_EQ(evdev_shift_flags(keys, 4, leds, 0), 0);
}

// The library loads libX11 itself when it needs it; it does not depend on it.
TEST(Key, SharedLibraryDoesNotNeedLibX11) {
  std::string command = std::string("readelf -d '") + LXV_SHARED_LIBRARY_PATH + "' 2>&1";
  FILE *p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p))
    out.append(buf, n);
  ASSERT_EQ(pclose(p), 0) << out;
  // A library that lists no dependency at all would pass the next check without proving anything,
  // so the listing must show at least one.
  EXPECT_NE(out.find("NEEDED"), std::string::npos) << out;
  EXPECT_EQ(out.find("libX11"), std::string::npos) << out;
}

using lxv::test::run_cli;

TEST(CliColor, ColorPrintsBothForms) {
  // The first form has red in the low byte, the second has it first: 0x000000FF is #FF0000.
  EXPECT_EQ(run_cli({"color", "BrightRed"}).out, "0x000000FF #FF0000\n");
  EXPECT_EQ(run_cli({"color", "blue"}).out, "0x00BF0000 #0000BF\n");
  EXPECT_EQ(run_cli({"color", "Yellow"}).out, "0x00000000 #000000\n");
  EXPECT_EQ(run_cli({"color", "ActiveCaption"}).out, "0x00800000 #000080\n");
  // With "-" the names come from standard input, one per line. The empty line and "Red " with its
  // trailing blank still get an answer of 0, so output stays line for line with input.
  auto r = run_cli({"color", "-"}, "darkgray\nLightGray\n\nRed \n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "0x00404040 #404040\n0x00BFBFBF #BFBFBF\n0x00000000 #000000\n"
                   "0x00000000 #000000\n");
}

TEST(CliColor, ColorsListsAll36) {
  auto r = run_cli({"colors"});
  EXPECT_EQ(r.exit_code, 0);
  size_t lines = 0;
  for (char ch : r.out)
    lines += ch == '\n';
  EXPECT_EQ(lines, 36u);
  // rfind with position 0 can match only at the start, so this asks whether the output begins with
  // Black.
  EXPECT_EQ(r.out.rfind("Black ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("BrightWhite          0x00FFFFFF #FFFFFF\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("WindowText           0x00000000 #000000\n"), std::string::npos) << r.out;
}

TEST(CliKey, WithoutADisplay) {
  unsetenv("DISPLAY");
  if (lexivor::key_source() != lexivor::KeySource::none)
    GTEST_SKIP() << "a console keyboard is readable here";
  EXPECT_EQ(run_cli({"key", "CapsLock"}).out, "0\n");
  // Shift is no key name, yet it and the empty line each get their own 0.
  EXPECT_EQ(run_cli({"key", "-"}, "capslock\nShift\n\n").out, "0\n0\n0\n");
  auto r = run_cli({"key", "Alt", "--verbose"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "0 (no keyboard to read: every state is off)\n");
  r = run_cli({"keys"});
  EXPECT_EQ(r.out.rfind("ScrollLock  0\nNumLock     0\n", 0), 0u) << r.out;
}

TEST(CliColorKey, UsageErrorsExitTwo) {
  // Missing operands, surplus operands and an unknown option; each must leave standard output
  // empty, so that no error can be read as an answer.
  for (auto args : std::vector<std::vector<std::string>>{{"color"},
                                                         {"color", "a", "b"},
                                                         {"key"},
                                                         {"key", "a", "b"},
                                                         {"colors", "x"},
                                                         {"key", "--bogus", "Alt"}}) {
    auto r = run_cli(args);
    EXPECT_EQ(r.exit_code, 2) << ::testing::PrintToString(args);
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
}

} // namespace
