// Colour and key names: WORDCOLOR, GETSTATEOFKEY and their C++ forms on
// any name.
//
// Input: the name, up to its first NUL.
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"

#include <string>

namespace {

bool same_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  static lxv::guarded::Region region(1 << 16);
  std::string_view name = lxv::fuzz::Input(data, size).text();

  // The answer a whole, case-blind match of the table gives: the colour of
  // the first name it equals, 0 (black) when it equals none.
  int32_t expected = 0;
  for (std::size_t i = 0; i < lxv_color_name_count(); ++i) {
    const char *entry = lxv_color_name(i);
    LXV_CHECK(entry != nullptr);
    if (same_ignoring_ascii_case(name, entry)) {
      expected = WORDCOLOR(entry);
      break;
    }
  }
  LXV_CHECK(lxv_color_name(lxv_color_name_count()) == nullptr);

  const char *text = region.place_text(name);
  int32_t answer = WORDCOLOR(text);
  LXV_CHECK(answer == expected);
  LXV_CHECK((static_cast<uint32_t>(answer) & 0xFF000000u) == 0);
  LXV_CHECK(lexivor::word_color(name) == static_cast<uint32_t>(answer));
  LXV_CHECK(std::string_view(text) == name);
  LXV_CHECK(WORDCOLOR(nullptr) == 0);

  // A key name answers -1 or 0; a name that matches none of the table
  // answers as "ScrollLock". With no keyboard to read, every key is off.
  const char *key = "ScrollLock";
  for (std::size_t i = 0; i < lxv_key_name_count(); ++i) {
    LXV_CHECK(lxv_key_name(i) != nullptr);
    if (same_ignoring_ascii_case(name, lxv_key_name(i))) {
      key = lxv_key_name(i);
      break;
    }
  }
  LXV_CHECK(lxv_key_name(lxv_key_name_count()) == nullptr);
  text = region.place_text(name);
  const int16_t state = GETSTATEOFKEY(text);
  LXV_CHECK(state == 0 || state == -1);
  LXV_CHECK(std::string_view(text) == name);
  LXV_CHECK(lexivor::key_state(name) == (state != 0));
  static const bool no_keyboard = lxv_key_source() == LXV_KEYS_NONE;
  if (no_keyboard)
    LXV_CHECK(state == 0 && GETSTATEOFKEY(key) == 0);
  else
    LXV_CHECK(GETSTATEOFKEY(key) == state);
  return 0;
}
