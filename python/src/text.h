// The texts of the Python module: a str is encoded to code page 1252 with
// Python's "cp1252" codec and the answer decoded with it; bytes (any
// contiguous bytes-like object) go in unchanged and the answer comes back as
// bytes. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) travel as the lone surrogates U+DC81 and so on
// ("surrogateescape"), so that every answer of a str is a str that goes back
// in as the same bytes. A str of ASCII only is passed as its own UTF-8
// buffer, and an ASCII answer made without a codec: the common case takes no
// code-page tables.
#ifndef LXV_PYTHON_TEXT_H
#define LXV_PYTHON_TEXT_H

#include <pybind11/pybind11.h>

#include "encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lxv::python {

namespace py = pybind11;

// Texts at least this long are worked on with the interpreter lock released.
inline constexpr std::size_t long_text = 1 << 16;

// Python's codec of code page 1252, and its handling of the bytes the code
// page leaves undefined.
inline constexpr const char *codec = "cp1252";
inline constexpr const char *codec_errors = "surrogateescape";

// A new str of bytes known to be ASCII, copied as they are into CPython's
// compact ASCII form: one allocation and one copy, no codec. Null with the
// exception set.
inline PyObject *ascii_str(std::string_view s) {
  PyObject *str = PyUnicode_New(static_cast<Py_ssize_t>(s.size()), 127);
  if (str != nullptr && !s.empty())
    std::memcpy(PyUnicode_1BYTE_DATA(str), s.data(), s.size());
  return str;
}

// A new str of bytes in code page 1252; null with the exception set.
inline PyObject *decoded(std::string_view s) {
  if (encoding::all_ascii(s))
    return ascii_str(s);
  return PyUnicode_Decode(s.data(), static_cast<Py_ssize_t>(s.size()), codec, codec_errors);
}

// The objects read as bytes: NumPy's scalars have buffers too, but are numbers.
bool bytes_like(PyObject *obj);

// The text of a str that holds only ASCII, which is its own UTF-8 and so the
// bytes the library reads; nothing for any other object.
inline std::optional<std::string_view> ascii_text(PyObject *obj) {
  if (!PyUnicode_Check(obj) || !PyUnicode_IS_COMPACT_ASCII(obj))
    return std::nullopt;
  return std::string_view(static_cast<const char *>(PyUnicode_DATA(obj)),
                          static_cast<std::size_t>(PyUnicode_GET_LENGTH(obj)));
}

std::string type_name(PyObject *obj);

// A text argument as the bytes the library reads. The object it came from,
// or the bytes it was encoded to, is kept alive (and a bytearray kept from
// resizing) for as long as the Text lives, so the bytes may be read with
// the interpreter lock released.
class Text {
public:
  // Null with the exception set when obj is no text or cannot be encoded;
  // see make().
  static std::optional<Text> from(PyObject *obj, const char *what);

  // As from(), throwing the Python exception.
  static Text make(py::handle obj, const char *what) {
    auto t = from(obj.ptr(), what);
    if (!t)
      throw py::error_already_set();
    return std::move(*t);
  }

  std::string_view view() const { return bytes_; }
  bool is_bytes() const { return is_bytes_; }

  // An answer in this text's kind: bytes for bytes, else a str.
  py::object answer(std::string_view s) const { return answer_as(is_bytes_, s); }

  static py::object answer_as(bool bytes, std::string_view s) {
    PyObject *obj =
        bytes ? PyBytes_FromStringAndSize(s.data(), static_cast<Py_ssize_t>(s.size())) : decoded(s);
    if (obj == nullptr)
      throw py::error_already_set();
    return py::reinterpret_steal<py::object>(obj);
  }

private:
  // A buffer taken from an object, given back when the last copy goes.
  struct HeldBuffer {
    Py_buffer view{};
    bool taken = false;
    HeldBuffer() = default;
    HeldBuffer(const HeldBuffer &) = delete;
    HeldBuffer &operator=(const HeldBuffer &) = delete;
    ~HeldBuffer() {
      if (taken)
        PyBuffer_Release(&view);
    }
  };

  Text() = default;
  std::string_view bytes_;
  py::object owner_;
  std::shared_ptr<HeldBuffer> buffer_;
  bool is_bytes_ = false;
};

// A text argument, named what in its TypeError.
Text text_arg(py::handle obj, const char *what = "text");

} // namespace lxv::python

#endif
