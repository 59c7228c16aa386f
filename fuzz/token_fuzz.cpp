// Tokens: GETTOKENCOUNT, GETTOKEN and their one-pass C++ and lxv_ forms, on
// any text, delimiters and token number. The token is written into a
// buffer that ends at a guard page one byte past the length of the text
// (or 1023 characters), its longest answer.
//
// Input: the token number (2 bytes, little-endian), then the text up to a
// NUL, then the delimiters up to the next NUL or the end.
#include "fuzz_input.h"
#include "guarded.h"
#include "lexivor/lexivor.hpp"

#include <string>
#include <vector>

namespace {

// The tokens by the rules of strtok, and a text over 1023 characters has
// none.
std::vector<std::string_view> model(std::string_view text, std::string_view delimiters) {
  std::vector<std::string_view> tokens;
  if (text.size() > LXV_TOKEN_TEXT_MAX || delimiters.empty())
    return tokens;
  std::size_t pos = 0;
  while (true) {
    pos = text.find_first_not_of(delimiters, pos);
    if (pos == std::string_view::npos)
      break;
    std::size_t end = text.find_first_of(delimiters, pos);
    if (end == std::string_view::npos)
      end = text.size();
    tokens.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return tokens;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
  static lxv::guarded::Region text_region(1 << 16), delim_region(1 << 16), result(1 << 12);
  lxv::fuzz::Input in(data, size);
  const int16_t number = in.int16();
  const std::string_view text = in.text();
  const std::string_view delimiters = in.text();

  const auto tokens = model(text, delimiters);
  const char *t = text_region.place_text(text);
  const char *d = delim_region.place_text(delimiters);

  const int16_t count = GETTOKENCOUNT(t, d);
  LXV_CHECK(count == static_cast<int16_t>(tokens.size()));
  LXV_CHECK(count <= LXV_MAX_TOKENS);
  LXV_CHECK(lexivor::token_count(text, delimiters) == tokens.size());

  const std::size_t longest = std::min<std::size_t>(text.size(), LXV_GETTOKEN_SIZE - 1);
  char *out = result.place_result(longest);
  GETTOKEN(t, d, number, out);
  const std::string_view token(out, lxv::guarded::result_length(out, longest));
  LXV_CHECK(result.front_intact());
  std::string_view expected;
  if (!tokens.empty()) {
    std::size_t k = number < 1 ? 1 : static_cast<std::size_t>(number);
    expected = tokens[std::min(k, tokens.size()) - 1];
  }
  LXV_CHECK(token == expected);
  LXV_CHECK(lexivor::token(text, delimiters, number) == expected);

  // The caller's texts are left exactly as they were.
  LXV_CHECK(std::string_view(t) == text && text_region.front_intact());
  LXV_CHECK(std::string_view(d) == delimiters && delim_region.front_intact());

  // The one-pass form answers every token where it lies in the text.
  const auto all = lexivor::tokens(text, delimiters);
  LXV_CHECK(all.size() == tokens.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    LXV_CHECK(all[i] == tokens[i]);
  return 0;
}
