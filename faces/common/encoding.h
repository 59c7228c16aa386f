// Text between the encoding of a user's terminal and files (UTF-8 on any
// modern system) and the Windows character set (code page 1252), in which
// every function of the library works. A face of the library that takes
// text from people (the command-line tool, a database extension) converts
// at its edge with one Codec; the library itself only ever sees bytes.
#ifndef LXV_FACES_ENCODING_H
#define LXV_FACES_ENCODING_H

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace lxv::encoding {

// The name of the encoding that passes bytes through unchanged.
inline constexpr std::string_view bytes = "bytes";

// The encoding the user's locale names: the codeset of LC_CTYPE as the
// environment sets it (LC_ALL, LC_CTYPE, LANG), read from the name itself
// when that locale is not installed. The C and POSIX locales name no
// encoding, so they give "bytes". The process's own locale is left as it
// was, so that nothing else comes to depend on the user's.
std::string user_encoding();

// Whether every byte of text is below 0x80.
bool all_ascii(std::string_view text);

// Why a text could not be converted: at is the offset of the first byte
// that failed (everything before it was converted), kind what failed, and
// message says it in words ("U+4E2D is not in the Windows character set
// (code page 1252)").
struct Failure {
  enum Kind {
    unheld,     // a character that the other side cannot hold
    invalid,    // bytes that are no character of the text's encoding
    incomplete, // the text ends inside a character
  };
  std::size_t at = 0;
  Kind kind = unheld;
  std::string message;
};

// The conversions between one encoding and code page 1252, both ways, with
// no substitution ever: a character that the other side cannot hold stops
// the conversion. One Codec is used by one thread at a time; each call
// converts a whole text, from and back to the encoding's initial state.
class Codec {
public:
  // The codec for the encoding called name, as iconv names it
  // ("UTF-8", "ISO-8859-1", "latin1"), or "bytes". Null, with why
  // set, for a name iconv does not know or an encoding that does not write
  // ASCII as its own single bytes (UTF-16, say), without which lines,
  // digits and options cannot be read.
  static std::unique_ptr<Codec> open(std::string_view name, std::string &why);

  Codec(const Codec &) = delete;
  Codec &operator=(const Codec &) = delete;
  ~Codec();

  const std::string &name() const { return name_; }
  bool passes_bytes() const { return to_windows_ == nullptr; }

  // Whether text, in either direction, would come out of a conversion
  // other than it went in: not when the codec passes bytes, nor for ASCII
  // in an encoding that keeps it as its own bytes in any state (UTF-8 and
  // the 8-bit sets do; ISO-2022 does not).
  bool changes(std::string_view text) const;

  // Appends text in the encoding, converted to code page 1252, to out;
  // false, with failure set and out holding what came before it, at the
  // first character that 1252 cannot hold or bytes that are no character
  // of the encoding.
  bool to_windows(std::string_view text, std::string &out, Failure &failure) const;

  // Appends text in code page 1252, converted to the encoding, to out;
  // false, with failure set, at the first byte that is no character of
  // 1252 (0x81, 0x8D, 0x8F, 0x90, 0x9D) or whose character the encoding
  // cannot hold.
  bool from_windows(std::string_view text, std::string &out, Failure &failure) const;

private:
  struct Converter;
  Codec(std::string name, std::unique_ptr<Converter> to_windows,
        std::unique_ptr<Converter> from_windows, bool ascii_is_itself);

  std::string name_;
  std::unique_ptr<Converter> to_windows_, from_windows_; // both null for bytes
  bool ascii_is_itself_;
};

} // namespace lxv::encoding

#endif
