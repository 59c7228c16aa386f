// Token extraction: a text cut at any byte of a caller's delimiter set.
#ifndef LXV_TEXT_TOKEN_H
#define LXV_TEXT_TOKEN_H

#include <cstddef>
#include <cstdint>

#include "lexivor/lexivor.h"

namespace lxv {

// The longest text the token functions accept; a longer one has no tokens.
inline constexpr std::size_t max_token_text = LXV_TOKEN_TEXT_MAX;
// A token may be the whole text.
static_assert(LXV_GETTOKEN_SIZE == max_token_text + 1);
// A token is never empty and every token but the last is followed by a
// delimiter, so n characters hold at most (n + 1) / 2 tokens.
static_assert(LXV_MAX_TOKENS == (max_token_text + 1) / 2);

// The bytes of a delimiter text, compared as unsigned bytes: a byte of the
// text is a delimiter only if it equals one of them (case matters).
class DelimiterSet {
public:
  // The delimiters are the bytes of d up to its first NUL or its n-th byte.
  DelimiterSet(const char *d, std::size_t n);
  bool empty() const { return empty_; }
  bool contains(unsigned char c) const { return is_[c]; }

private:
  bool is_[256] = {};
  bool empty_ = true;
};

// Where a token lies in its text: its offset and length.
using TokenSpan = lxv_token_span;

// One step of a tokenizer pass over the n bytes of s, from pos: delimiters
// at pos are skipped; the token runs from the first other byte up to the
// next delimiter or the end. pos moves just past the delimiter that ends the
// token, or stays at the end. Returns false, with pos at the end, when no
// token is left. A run of delimiters thus separates like one, and a token is
// never empty.
bool next_token(const char *s, std::size_t n, std::size_t &pos, const DelimiterSet &delimiters,
                TokenSpan &token);

// The number of tokens of s (at most n bytes, up to its first NUL), writing
// the first `capacity` of them into spans. 0 for a text over 1023
// characters or an empty delimiter text.
std::size_t find_tokens(const char *s, std::size_t n, const char *d, std::size_t dn,
                        TokenSpan *spans, std::size_t capacity);

// The token count of a NUL-terminated text, as GETTOKENCOUNT answers it.
int16_t get_token_count(const char *lpString, const char *lpDelimiters);

// Writes token number TokenNumber, clamped to 1..count, into lpReturn, as
// GETTOKEN does; the count comes from the GETTOKENCOUNT export.
void get_token(const char *lpString, const char *lpDelimiters, int16_t TokenNumber, char *lpReturn);

} // namespace lxv

#endif
