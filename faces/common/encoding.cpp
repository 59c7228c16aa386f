// Text between a user's encoding and code page 1252, through iconv.
#include "encoding.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <iconv.h>
#include <langinfo.h>
#include <strings.h>

namespace lxv::encoding {

namespace {

constexpr const char *windows = "CP1252";
constexpr const char *windows_words = "the Windows character set (code page 1252)";

// The codeset part of a locale name: "UTF-8" of "en_US.UTF-8@euro".
std::string codeset_of(std::string_view locale) {
  auto dot = locale.find('.');
  if (dot == std::string_view::npos)
    return {};
  auto end = locale.find('@', dot);
  return std::string(locale.substr(dot + 1, end == std::string_view::npos ? end : end - dot - 1));
}

// The value of the first of the variables that sets the locale of
// characters, as setlocale reads them.
std::string ctype_locale_name() {
  for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char *value = std::getenv(variable);
    if (value != nullptr && *value != '\0')
      return value;
  }
  return {};
}

std::string code_point_text(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

std::string byte_text(char b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(b)));
  return text;
}

// Runs cd over the whole of text, appending to out, from and back to the
// initial state. On failure returns false with at the offset of the
// bytes that failed and error EILSEQ (they cannot be converted) or EINVAL
// (the text ends inside a character); out then holds what came before.
bool run(iconv_t cd, std::string_view text, std::string &out, std::size_t &at, int &error) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // iconv takes the input as char ** but never writes through it.
  char *in = const_cast<char *>(text.data());
  std::size_t in_left = text.size(), used = out.size();
  for (;;) {
    // Room for the rest at 1.5 bytes a byte and a shift back to the
    // initial state; a longer result comes back for more.
    std::size_t room = in_left + in_left / 2 + 16;
    out.resize(used + room);
    char *to = out.data() + used;
    std::size_t to_left = room;
    std::size_t done = iconv(cd, &in, &in_left, &to, &to_left);
    if (done != static_cast<std::size_t>(-1))
      done = iconv(cd, nullptr, nullptr, &to, &to_left);
    int failed = done == static_cast<std::size_t>(-1) ? errno : 0;
    used = static_cast<std::size_t>(to - out.data());
    if (failed == E2BIG)
      continue;
    out.resize(used);
    if (failed == 0)
      return true;
    at = text.size() - in_left;
    error = failed;
    return false;
  }
}

// The first character of text as a code point, through probe (the text's
// encoding to UTF-32LE); false when its bytes are no character.
bool first_character(iconv_t probe, std::string_view text, char32_t &c, std::size_t &length) {
  iconv(probe, nullptr, nullptr, nullptr, nullptr);
  char *in = const_cast<char *>(text.data());
  std::size_t in_left = std::min<std::size_t>(text.size(), 16);
  unsigned char utf32[4];
  char *to = reinterpret_cast<char *>(utf32);
  std::size_t to_left = sizeof utf32;
  iconv(probe, &in, &in_left, &to, &to_left);
  if (to_left != 0)
    return false;
  c = static_cast<char32_t>(utf32[0] | utf32[1] << 8 | utf32[2] << 16 | utf32[3] << 24);
  length = static_cast<std::size_t>(in - text.data());
  return true;
}

} // namespace

// 64 bytes a step, or'ed into one vector of 16 (the compiler's generic
// vectors, which every target has), and the rest byte by byte. The
// command-line tool looks at each block it reads and each it writes, so this
// runs at the speed of the memory it reads rather than of a byte loop.
bool all_ascii(std::string_view text) {
  typedef unsigned char bytes16 __attribute__((vector_size(16)));
  const char *at = text.data(), *end = at + text.size();
  bytes16 high = {};
  for (; end - at >= 64; at += 64) {
    bytes16 a, b, c, d;
    std::memcpy(&a, at, 16);
    std::memcpy(&b, at + 16, 16);
    std::memcpy(&c, at + 32, 16);
    std::memcpy(&d, at + 48, 16);
    high |= (a | b) | (c | d);
  }
  unsigned char any = 0;
  for (int i = 0; i < 16; ++i)
    any |= high[i];
  for (; at < end; ++at)
    any |= static_cast<unsigned char>(*at);
  return (any & 0x80) == 0;
}

// One direction of a codec, with the probe that names a character that
// failed: from the source encoding to UTF-32.
struct Codec::Converter {
  iconv_t cd, probe;

  Converter(const std::string &from, const std::string &to)
      : cd(iconv_open(to.c_str(), from.c_str())), probe(iconv_open("UTF-32LE", from.c_str())) {}
  ~Converter() {
    if (opened(cd))
      iconv_close(cd);
    if (opened(probe))
      iconv_close(probe);
  }
  Converter(const Converter &) = delete;
  Converter &operator=(const Converter &) = delete;

  bool ok() const { return opened(cd) && opened(probe); }
  static bool opened(iconv_t c) { return c != reinterpret_cast<iconv_t>(-1); }
};

std::string user_encoding() {
  std::string kept = std::setlocale(LC_CTYPE, nullptr);
  std::string codeset;
  if (std::setlocale(LC_CTYPE, "") != nullptr)
    codeset = nl_langinfo(CODESET);
  else
    codeset = codeset_of(ctype_locale_name());
  std::setlocale(LC_CTYPE, kept.c_str());
  // The C locale's codeset is plain ASCII, which says only that the
  // locale names no encoding: its bytes are taken as they are.
  if (codeset.empty() || codeset == "ANSI_X3.4-1968")
    return std::string(bytes);
  return codeset;
}

Codec::Codec(std::string name, std::unique_ptr<Converter> to_windows,
             std::unique_ptr<Converter> from_windows, bool ascii_is_itself)
    : name_(std::move(name)), to_windows_(std::move(to_windows)),
      from_windows_(std::move(from_windows)), ascii_is_itself_(ascii_is_itself) {}

Codec::~Codec() = default;

bool Codec::changes(std::string_view text) const {
  return !passes_bytes() && !(ascii_is_itself_ && all_ascii(text));
}

std::unique_ptr<Codec> Codec::open(std::string_view name, std::string &why) {
  std::string text(name);
  if (text.size() == bytes.size() && strncasecmp(text.c_str(), bytes.data(), bytes.size()) == 0)
    return std::unique_ptr<Codec>(new Codec(text, nullptr, nullptr, true));
  const std::string listed = " (iconv -l lists them; bytes takes bytes as they are)";
  // "//TRANSLIT" and "//IGNORE" would have iconv substitute or drop.
  if (text.empty() || text.find('/') != std::string::npos) {
    why = "'" + text + "' is no encoding name" + listed;
    return nullptr;
  }
  auto to = std::make_unique<Converter>(text, windows);
  auto from = std::make_unique<Converter>(windows, text);
  if (!to->ok() || !from->ok()) {
    why = "'" + text + "' is no encoding that iconv knows" + listed;
    return nullptr;
  }
  // Lines, numbers and options are read as ASCII bytes.
  auto keeps = [&](std::string_view ascii) {
    std::string there, back;
    std::size_t at = 0;
    int error = 0;
    return run(from->cd, ascii, there, at, error) && there == ascii &&
           run(to->cd, there, back, at, error) && back == ascii;
  };
  std::string printable = "\t\n\r", every;
  for (char c = 0x20; c < 0x7F; ++c)
    printable += c;
  if (!keeps(printable)) {
    why = "'" + text + "' does not keep ASCII as its own bytes, which lines and numbers need";
    return nullptr;
  }
  // With its control bytes too, each alone and all at once, ASCII needs no
  // conversion at all.
  bool ascii_is_itself = true;
  for (int b = 0; b < 0x80; ++b) {
    char c = static_cast<char>(b);
    every += c;
    ascii_is_itself = ascii_is_itself && keeps(std::string_view(&c, 1));
  }
  ascii_is_itself = ascii_is_itself && keeps(every);
  return std::unique_ptr<Codec>(new Codec(text, std::move(to), std::move(from), ascii_is_itself));
}

bool Codec::to_windows(std::string_view text, std::string &out, Failure &failure) const {
  if (!changes(text)) {
    out.append(text);
    return true;
  }
  int error = 0;
  if (run(to_windows_->cd, text, out, failure.at, error))
    return true;
  std::string_view rest = text.substr(failure.at);
  char32_t c = 0;
  std::size_t length = 0;
  failure.kind = error == EINVAL                                        ? Failure::incomplete
                 : first_character(to_windows_->probe, rest, c, length) ? Failure::unheld
                                                                        : Failure::invalid;
  if (failure.kind == Failure::unheld) {
    failure.message = code_point_text(c);
    // The character itself, as the user would see it, unless it is a
    // control character.
    if (c >= 0xA0)
      failure.message += " (" + std::string(rest.substr(0, length)) + ")";
    failure.message += std::string(" is not in ") + windows_words;
  } else {
    failure.message = "byte " + byte_text(rest.front()) + " is not valid " + name_;
    if (failure.kind == Failure::incomplete)
      failure.message += ": the text ends inside the character it begins";
  }
  return false;
}

bool Codec::from_windows(std::string_view text, std::string &out, Failure &failure) const {
  if (!changes(text)) {
    out.append(text);
    return true;
  }
  int error = 0;
  if (run(from_windows_->cd, text, out, failure.at, error))
    return true;
  char32_t c = 0;
  std::size_t length = 0;
  std::string_view rest = text.substr(failure.at);
  // Every byte of 1252 is a whole character, or none.
  if (first_character(from_windows_->probe, rest.substr(0, 1), c, length)) {
    failure.kind = Failure::unheld;
    failure.message = code_point_text(c) + " (byte " + byte_text(rest.front()) +
                      ") cannot be written in " + name_;
  } else {
    failure.kind = Failure::invalid;
    failure.message = "byte " + byte_text(rest.front()) + " is no character of " + windows_words;
  }
  return false;
}

} // namespace lxv::encoding
