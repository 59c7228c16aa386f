// The shift cipher.
#include "text/cipher.h"

#include <algorithm>
#include <cstring>

#include "frame/abi.h"
#include "lexivor/lexivor.h"
#include "text/common.h"

namespace lxv {

namespace {

// The bytes the walk shifts: space up to "y", and the whole upper half.
// "z" to 0x7F and the control bytes stay as they are.
inline bool is_shifted(unsigned char c) { return (c >= 0x20 && c <= 0x79) || c >= 0x80; }

// The steps both directions share, in the work buffer of the one calling.
// delta is +KeyCode or -KeyCode after clamping.
std::size_t shift_cipher(char *s, std::size_t n, int delta, char *WorkString,
                         const char *ErrorString) {
  std::size_t length;
  if (take_text(s, n, WorkString, ErrorString, length)) {
    // Through the export itself, exactly as a caller's call.
    ::REVERSESTRING(WorkString);
    // The walk ends at a NUL or carriage return of the text; a byte that the
    // shift turns into either does not end it.
    for (auto *p = reinterpret_cast<unsigned char *>(WorkString); *p != 0x00 && *p != 0x0D; ++p)
      if (is_shifted(*p))
        *p = static_cast<unsigned char>(*p + delta);
  }
  return copy_back(s, length, WorkString);
}

inline int clamp_key(int32_t KeyCode) {
  return static_cast<int>(std::clamp<int32_t>(KeyCode, 1, 64));
}

} // namespace

std::size_t encrypt(char *s, std::size_t n, int32_t KeyCode) {
  char WorkString[in_place_work_size];
  static constexpr const char *ErrorString = too_long_message;
  return shift_cipher(s, n, clamp_key(KeyCode), WorkString, ErrorString);
}

std::size_t decrypt(char *s, std::size_t n, int32_t KeyCode) {
  char WorkString[in_place_work_size];
  static constexpr const char *ErrorString = too_long_message;
  return shift_cipher(s, n, -clamp_key(KeyCode), WorkString, ErrorString);
}

} // namespace lxv

extern "C" {

LXV_API void LXV_CALL DECRYPT(char *lpString, int16_t KeyCode) {
  if (lpString != nullptr)
    lxv::decrypt(lpString, lxv::to_nul, KeyCode);
}

LXV_API void LXV_CALL ENCRYPT(char *lpString, int16_t KeyCode) {
  if (lpString != nullptr)
    lxv::encrypt(lpString, lxv::to_nul, KeyCode);
}

LXV_API size_t LXV_CALL lxv_encrypt(char *text, size_t length, int32_t KeyCode) {
  return text == nullptr ? 0 : lxv::encrypt(text, length, KeyCode);
}

LXV_API size_t LXV_CALL lxv_decrypt(char *text, size_t length, int32_t KeyCode) {
  return text == nullptr ? 0 : lxv::decrypt(text, length, KeyCode);
}

} // extern "C"
