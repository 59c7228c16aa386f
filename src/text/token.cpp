// Token extraction.
#include "text/token.h"

#include <algorithm>

#include "frame/abi.h"
#include "lexivor/lexivor.h"
#include "platform/platform.h"
#include "text/common.h"

namespace lxv {

namespace {

// A tokenizer pass that cuts up a NUL-terminated work copy in place: the
// delimiter that ends each token is overwritten with a NUL, so that the
// token it answers is a text of its own. The position lives in the pass,
// not in hidden shared state, so passes never disturb one another.
class TokenPass {
public:
  TokenPass(char *work, const char *delimiters)
      : work_(work), length_(text_length(work, to_nul)), delimiters_(delimiters, to_nul) {}

  // The next token, or null when the pass has none left.
  const char *next() {
    TokenSpan t{};
    if (!next_token(work_, length_, pos_, delimiters_, t))
      return nullptr;
    if (t.offset + t.length < length_)
      work_[t.offset + t.length] = '\0';
    return work_ + t.offset;
  }

private:
  char *work_;
  std::size_t length_, pos_ = 0;
  DelimiterSet delimiters_;
};

} // namespace

DelimiterSet::DelimiterSet(const char *d, std::size_t n) {
  for (std::size_t i = 0; i < n && d[i] != '\0'; ++i) {
    is_[static_cast<unsigned char>(d[i])] = true;
    empty_ = false;
  }
}

bool next_token(const char *s, std::size_t n, std::size_t &pos, const DelimiterSet &delimiters,
                TokenSpan &token) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  while (pos < n && delimiters.contains(p[pos]))
    ++pos;
  if (pos >= n)
    return false;
  token.offset = pos;
  while (pos < n && !delimiters.contains(p[pos]))
    ++pos;
  token.length = pos - token.offset;
  if (pos < n)
    ++pos; // past the one delimiter that ends the token
  return true;
}

std::size_t find_tokens(const char *s, std::size_t n, const char *d, std::size_t dn,
                        TokenSpan *spans, std::size_t capacity) {
  // Only whether the text is over the limit matters, so the length is not
  // measured beyond it.
  std::size_t length = text_length(s, std::min(n, max_token_text + 1));
  DelimiterSet delimiters(d, dn);
  if (length == 0 || length > max_token_text || delimiters.empty())
    return 0;
  std::size_t count = 0, pos = 0;
  TokenSpan t{};
  while (next_token(s, length, pos, delimiters, t)) {
    if (count < capacity)
      spans[count] = t;
    ++count;
  }
  return count;
}

int16_t get_token_count(const char *lpString, const char *lpDelimiters) {
  char WorkString[max_token_text + 1];
  if (platform::lstrlen(lpString) > max_token_text)
    return 0;
  platform::lstrcpy(WorkString, lpString);
  if (WorkString[0] == '\0' || lpDelimiters[0] == '\0')
    return 0;
  TokenPass pass(WorkString, lpDelimiters);
  int16_t TokenCount = 0;
  while (pass.next() != nullptr)
    ++TokenCount;
  return TokenCount;
}

void get_token(const char *lpString, const char *lpDelimiters, int16_t TokenNumber,
               char *lpReturn) {
  char WorkString[max_token_text + 1];
  if (TokenNumber < 1)
    TokenNumber = 1;
  // The count comes from the export itself, so that it is exactly what a
  // caller asking GETTOKENCOUNT would be told.
  int16_t MaxTokens = ::GETTOKENCOUNT(lpString, lpDelimiters);
  if (TokenNumber > MaxTokens)
    TokenNumber = MaxTokens;
  const char *TheToken = "";
  if (MaxTokens != 0) {
    platform::lstrcpy(WorkString, lpString);
    TokenPass pass(WorkString, lpDelimiters);
    TheToken = pass.next();
    for (int16_t Counter = 1; Counter != TokenNumber && TheToken != nullptr; ++Counter)
      TheToken = pass.next();
    // Only a text changed by someone else between the two passes can run
    // out of tokens early; answer the empty text then.
    if (TheToken == nullptr)
      TheToken = "";
  }
  platform::lstrcpy(lpReturn, TheToken);
}

} // namespace lxv

extern "C" {

LXV_API int16_t LXV_CALL GETTOKENCOUNT(const char *lpString, const char *lpDelimiters) {
  return lxv::get_token_count(lxv::text_or_empty(lpString), lxv::text_or_empty(lpDelimiters));
}

LXV_API void LXV_CALL GETTOKEN(const char *lpString, const char *lpDelimiters, int16_t TokenNumber,
                               char *lpReturn) {
  lxv::get_token(lxv::text_or_empty(lpString), lxv::text_or_empty(lpDelimiters), TokenNumber,
                 lpReturn);
}

LXV_API size_t LXV_CALL lxv_tokens(const char *text, size_t length, const char *delimiters,
                                   size_t delimiters_length, lxv_token_span *tokens,
                                   size_t capacity) {
  if (text == nullptr || delimiters == nullptr)
    return 0;
  return lxv::find_tokens(text, length, delimiters, delimiters_length, tokens,
                          tokens == nullptr ? 0 : capacity);
}

} // extern "C"
