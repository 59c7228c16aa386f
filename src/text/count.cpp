// Word and break counting.
#include "text/count.h"

#include "frame/abi.h"
#include "lexivor/lexivor.h"

namespace lxv {

namespace {

inline bool is_terminator(unsigned char c) { return c == 0x00 || c == 0x0D; }
inline bool is_blank(unsigned char c) { return c == 0x20 || c == 0x09; }

} // namespace

std::size_t count_words(const char *s, std::size_t n) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  std::size_t words = 0;
  bool in_word = false;
  for (std::size_t i = 0; i < n && !is_terminator(p[i]); ++i) {
    bool word_char = !is_blank(p[i]);
    words += word_char && !in_word;
    in_word = word_char;
  }
  return words;
}

std::size_t count_breaks(const char *s, std::size_t n) {
  const auto *p = reinterpret_cast<const unsigned char *>(s);
  std::size_t breaks = 0;
  for (std::size_t i = 0; i < n && !is_terminator(p[i]); ++i)
    breaks += is_blank(p[i]);
  return breaks;
}

} // namespace lxv

extern "C" {

LXV_API int16_t LXV_CALL COUNTWORDS(const char *lpString) {
  return lxv::saturate16(lxv::count_words(lxv::text_or_empty(lpString), lxv::to_nul));
}

LXV_API int16_t LXV_CALL COUNTBREAKS(const char *lpString) {
  return lxv::saturate16(lxv::count_breaks(lxv::text_or_empty(lpString), lxv::to_nul));
}

LXV_API size_t LXV_CALL lxv_count_words(const char *text, size_t length) {
  return text == nullptr ? 0 : lxv::count_words(text, length);
}

LXV_API size_t LXV_CALL lxv_count_breaks(const char *text, size_t length) {
  return text == nullptr ? 0 : lxv::count_breaks(text, length);
}

} // extern "C"
