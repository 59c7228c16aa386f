// Colour names: WORDCOLOR and its C++ form on any name.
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
  return 0;
}
