// Reversal, name case and the shift cipher: REVERSESTRING, TONAME, ENCRYPT
// and DECRYPT in place, on a text whose NUL is the last byte before a guard
// page, so that the functions can neither lengthen it nor write past it;
// with their C++ and lxv_ forms, and the round trip of the cipher.
//
// Input: the key (2 bytes, little-endian), then the text up to a NUL or
// the end.
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"

#include <algorithm>
#include <string>

namespace {

constexpr std::string_view kTooLong = "String Too Long";

std::string model_reverse(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

// Name case: capitalise "a".."z" at the start and after a space or tab, up
// to the first carriage return.
std::string model_name(std::string_view s) {
  if (s.size() > LXV_NAME_TEXT_MAX)
    return std::string(kTooLong);
  std::string r(s);
  for (std::size_t i = 0; i < r.size() && r[i] != '\r'; ++i) {
    bool starts = i == 0 || r[i - 1] == ' ' || r[i - 1] == '\t';
    if (starts && r[i] >= 'a' && r[i] <= 'z')
      r[i] = static_cast<char>(r[i] - 32);
  }
  return r;
}

bool shifted(unsigned char c) { return (c >= 0x20 && c <= 0x79) || c >= 0x80; }

// The cipher: reverse, shift the shifted ranges up to the first carriage
// return by delta modulo 256, and end at the first NUL that makes.
std::string model_cipher(std::string_view s, int delta) {
  if (s.size() > LXV_CIPHER_TEXT_MAX)
    return std::string(kTooLong);
  std::string r = model_reverse(s);
  for (char &ch : r) {
    auto c = static_cast<unsigned char>(ch);
    if (c == 0x0D)
      break;
    if (shifted(c))
      ch = static_cast<char>(static_cast<unsigned char>(c + delta));
  }
  return r.substr(0, r.find('\0'));
}

// Whether DECRYPT gives back what ENCRYPT was given with this clamped key:
// no carriage return, and no byte that the raise carries into 0x7A..0x7F
// or past 0xFF into 0x00..0x1F.
bool round_trips(std::string_view s, int key) {
  if (s.size() > LXV_CIPHER_TEXT_MAX)
    return false;
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (c == 0x0D)
      return false;
    if (c >= std::max(0x20, 0x7A - key) && c <= std::min(0x79, 0x7F - key))
      return false;
    if (c >= 0x100 - key && c <= std::min(0xFF, 0x11F - key))
      return false;
  }
  return true;
}

// Runs an in-place export on the text at the end of the region and answers
// what it left; checks that it did not lengthen the text.
template <typename F> std::string in_place(lxv::guarded::Region &r, std::string_view text, F f) {
  char *p = r.place_text(text);
  f(p);
  std::size_t n = lxv::guarded::result_length(p, text.size());
  LXV_CHECK(r.front_intact());
  return std::string(p, n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  static lxv::guarded::Region region(1 << 16);
  lxv::fuzz::Input in(data, size);
  const int16_t key = in.int16();
  const std::string_view text = in.text();
  const int clamped = std::clamp<int>(key, 1, 64);

  const std::string reversed = in_place(region, text, [](char *p) { REVERSESTRING(p); });
  LXV_CHECK(reversed == model_reverse(text));
  LXV_CHECK(lexivor::reversed(text) == reversed);
  LXV_CHECK(in_place(region, reversed, [](char *p) { REVERSESTRING(p); }) == text);

  const std::string named = in_place(region, text, [](char *p) { TONAME(p); });
  LXV_CHECK(named == model_name(text));
  LXV_CHECK(lexivor::to_name(text) == named);

  const std::string encrypted = in_place(region, text, [=](char *p) { ENCRYPT(p, key); });
  LXV_CHECK(encrypted == model_cipher(text, clamped));
  LXV_CHECK(lexivor::encrypt(text, key) == encrypted);
  const std::string decrypted = in_place(region, text, [=](char *p) { DECRYPT(p, key); });
  LXV_CHECK(decrypted == model_cipher(text, -clamped));
  LXV_CHECK(lexivor::decrypt(text, key) == decrypted);

  // DECRYPT undoes ENCRYPT on every text of the round-trip domain.
  const std::string back = in_place(region, encrypted, [=](char *p) { DECRYPT(p, key); });
  if (round_trips(text, clamped))
    LXV_CHECK(back == text);

  // The length-taking forms work on exactly `length` bytes with no NUL
  // after them, and stay within them.
  char *exact = region.place(text.size());
  std::memcpy(exact, text.data(), text.size());
  std::size_t n = lxv_encrypt(exact, text.size(), key);
  LXV_CHECK(n == encrypted.size() && std::string_view(exact, n) == encrypted);
  LXV_CHECK(n == text.size() || exact[n] == '\0');
  return 0;
}
