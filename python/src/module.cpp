// lexivor._lexivor: the library's functions for Python, over the C interface
// (lexivor.h, surface.h) and the C++ one (lexivor.hpp, surface.hpp). Every
// answer is the library's own; this file only carries texts across.
//
// Texts: a str is encoded to code page 1252 with Python's "cp1252" codec and
// the answer decoded with it; bytes (any contiguous bytes-like object) go in
// unchanged and the answer comes back as bytes. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) travel as the lone
// surrogates U+DC81 and so on ("surrogateescape"), so that every answer of a
// str is a str that goes back in as the same bytes. A str of ASCII only is
// passed as its own UTF-8 buffer, and an ASCII answer made without a codec:
// the common case takes no code-page tables.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lexivor/lexivor.h"
#include "lexivor/lexivor.hpp"
#include "lexivor/surface.h"
#include "lexivor/surface.hpp"

namespace py = pybind11;

namespace {

constexpr const char *codec = "cp1252";
constexpr const char *codec_errors = "surrogateescape";

// Texts at least this long are worked on with the interpreter lock released.
constexpr std::size_t long_text = 1 << 16;

// Whether no byte has its top bit set, eight bytes at a time: it is asked of
// every answer, and a wording is some seventy bytes.
bool all_ascii(std::string_view s) {
  uint64_t bits = 0;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    bits |= word;
  }
  for (; i < s.size(); ++i)
    bits |= static_cast<unsigned char>(s[i]);
  return (bits & 0x8080808080808080u) == 0;
}

// A new str of bytes in code page 1252; null with the exception set.
PyObject *decoded(std::string_view s) {
  if (all_ascii(s)) {
    PyObject *str = PyUnicode_New(static_cast<Py_ssize_t>(s.size()), 127);
    if (str != nullptr && !s.empty())
      std::memcpy(PyUnicode_1BYTE_DATA(str), s.data(), s.size());
    return str;
  }
  return PyUnicode_Decode(s.data(), static_cast<Py_ssize_t>(s.size()), codec, codec_errors);
}

// The objects read as bytes: NumPy's scalars have buffers too, but are numbers.
bool bytes_like(PyObject *obj) {
  return PyBytes_Check(obj) || PyByteArray_Check(obj) || PyMemoryView_Check(obj);
}

std::string type_name(PyObject *obj) { return Py_TYPE(obj)->tp_name; }

// A text argument as the bytes the library reads. The object it came from,
// or the bytes it was encoded to, is kept alive (and a bytearray kept from
// resizing) for as long as the Text lives, so the bytes may be read with
// the interpreter lock released.
class Text {
public:
  // Null with the exception set when obj is no text or cannot be encoded;
  // see make().
  static std::optional<Text> from(PyObject *obj, const char *what) {
    Text t;
    if (PyUnicode_Check(obj)) {
      if (PyUnicode_IS_ASCII(obj)) {
        Py_ssize_t n = 0;
        const char *p = PyUnicode_AsUTF8AndSize(obj, &n);
        if (p == nullptr)
          return std::nullopt;
        t.bytes_ = {p, static_cast<std::size_t>(n)};
        t.owner_ = py::reinterpret_borrow<py::object>(obj);
        return t;
      }
      // A lone surrogate U+DC80..U+DCFF stands for its byte; any other
      // character the code page lacks raises UnicodeEncodeError naming it.
      PyObject *encoded = PyUnicode_AsEncodedString(obj, codec, codec_errors);
      if (encoded == nullptr)
        return std::nullopt;
      t.owner_ = py::reinterpret_steal<py::object>(encoded);
      t.bytes_ = {PyBytes_AS_STRING(encoded), static_cast<std::size_t>(PyBytes_GET_SIZE(encoded))};
      return t;
    }
    if (PyBytes_Check(obj)) {
      t.bytes_ = {PyBytes_AS_STRING(obj), static_cast<std::size_t>(PyBytes_GET_SIZE(obj))};
      t.owner_ = py::reinterpret_borrow<py::object>(obj);
      t.is_bytes_ = true;
      return t;
    }
    if (PyByteArray_Check(obj) || PyMemoryView_Check(obj)) {
      auto held = std::make_shared<HeldBuffer>();
      if (PyObject_GetBuffer(obj, &held->view, PyBUF_SIMPLE) != 0)
        return std::nullopt;
      held->taken = true;
      t.buffer_ = held;
      t.bytes_ = {static_cast<const char *>(held->view.buf),
                  static_cast<std::size_t>(held->view.len)};
      t.is_bytes_ = true;
      return t;
    }
    PyErr_Format(PyExc_TypeError, "%s must be str or bytes-like, not %s", what,
                 Py_TYPE(obj)->tp_name);
    return std::nullopt;
  }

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

Text text_arg(py::handle obj, const char *what = "text") { return Text::make(obj, what); }

// Arguments taken as any object and checked by the function itself, and the
// text answers; they exist for the signatures help() shows.
#define LXV_ARG(Type)                                                                              \
  struct Type {                                                                                    \
    py::handle obj;                                                                                \
    operator py::handle() const { return obj; }                                                    \
    PyObject *ptr() const { return obj.ptr(); }                                                    \
  };
LXV_ARG(TextArg)
LXV_ARG(IntArg)
LXV_ARG(ColorArg)
LXV_ARG(IterableArg)
LXV_ARG(PathArg)
#undef LXV_ARG

struct TextAnswer {
  TextAnswer(py::object o) : obj(std::move(o)) {} // NOLINT: made from every answer
  py::object obj;
};

// A Python int as a 32-bit argument: the nearest 32-bit value, which every
// function clamps or reduces to the same answer as the number itself.
int32_t to_int32(py::handle n) {
  int overflow = 0;
  long long v = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
  if (v == -1 && PyErr_Occurred())
    throw py::error_already_set();
  if (overflow != 0)
    return overflow > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// A Python int that must fit 32 bits, for the numbers whose answers depend
// on every digit (the ordinal suffix, the Roman numeral).
int32_t exact_int32(py::handle n, const char *what) {
  int overflow = 0;
  long long v = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
  if (v == -1 && PyErr_Occurred())
    throw py::error_already_set();
  std::string range = std::string(what) + " must be within -2147483648..2147483647";
  if (overflow != 0)
    throw py::value_error(range + ", not a number beyond 64 bits");
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw py::value_error(range + ", not " + std::to_string(v));
  return static_cast<int32_t>(v);
}

// ---- The amount in words ----------------------------------------------------

PyObject *decimal_type = nullptr; // decimal.Decimal, imported once

// The wording of an amount text; a long one (a million leading zeros) is
// read with the interpreter lock released.
std::size_t amount_text(const char *text, std::size_t length, char *out) {
  if (length < long_text)
    return lxv_amount_in_words(text, length, out);
  py::gil_scoped_release unlocked;
  return lxv_amount_in_words(text, length, out);
}

// The text of a str that holds only ASCII, which is its own UTF-8 and so the
// bytes the library reads; nothing for any other object.
std::optional<std::string_view> ascii_text(PyObject *obj) {
  if (!PyUnicode_Check(obj) || !PyUnicode_IS_COMPACT_ASCII(obj))
    return std::nullopt;
  return std::string_view(static_cast<const char *>(PyUnicode_DATA(obj)),
                          static_cast<std::size_t>(PyUnicode_GET_LENGTH(obj)));
}

// The wording of one amount as a new object (bytes for bytes, else str), or
// null with the exception set. Texts are read by the amount rules; an int
// and a finite Decimal as their exact decimal text; a float, and a Decimal
// that is infinite or not a number, as their value.
PyObject *word_amount(PyObject *amount) {
  char out[LXV_GETWORDNUMBER_SIZE];
  std::size_t n = 0;
  if (auto ascii = ascii_text(amount)) {
    n = amount_text(ascii->data(), ascii->size(), out);
  } else if (PyFloat_Check(amount)) {
    double value = PyFloat_AS_DOUBLE(amount);
    n = lxv_amount_in_words_value(&value, out);
  } else if (PyBool_Check(amount)) {
    PyErr_SetString(PyExc_TypeError, "amount must be str, bytes, int, float or Decimal, not bool");
    return nullptr;
  } else if (PyLong_Check(amount)) {
    int overflow = 0;
    long long v = PyLong_AsLongLongAndOverflow(amount, &overflow);
    if (v == -1 && PyErr_Occurred())
      return nullptr;
    if (overflow == 0) {
      char digits[24];
      auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
      n = lxv_amount_in_words(digits, static_cast<std::size_t>(end - digits), out);
    } else {
      // The digits of int's own text, not a subclass's str().
      PyObject *digits = PyLong_Type.tp_repr(amount);
      if (digits == nullptr)
        return nullptr;
      PyObject *wording = word_amount(digits);
      Py_DECREF(digits);
      return wording;
    }
  } else if (PyUnicode_Check(amount) || bytes_like(amount)) {
    auto text = Text::from(amount, "amount");
    if (!text)
      return nullptr;
    n = amount_text(text->view().data(), text->view().size(), out);
    if (text->is_bytes())
      return PyBytes_FromStringAndSize(out, static_cast<Py_ssize_t>(n));
  } else {
    int is_decimal = PyObject_IsInstance(amount, decimal_type);
    if (is_decimal < 0)
      return nullptr;
    if (is_decimal) {
      PyObject *finite = PyObject_CallMethod(amount, "is_finite", nullptr);
      if (finite == nullptr)
        return nullptr;
      int yes = PyObject_IsTrue(finite);
      Py_DECREF(finite);
      if (yes < 0)
        return nullptr;
      if (yes == 0) {
        double value = PyFloat_AsDouble(amount);
        if (value == -1.0 && PyErr_Occurred())
          return nullptr;
        n = lxv_amount_in_words_value(&value, out);
      } else {
        PyObject *digits = PyObject_Str(amount);
        if (digits == nullptr)
          return nullptr;
        PyObject *wording = word_amount(digits);
        Py_DECREF(digits);
        return wording;
      }
    } else if (PyIndex_Check(amount)) { // NumPy's integers and the like
      PyObject *index = PyNumber_Index(amount);
      if (index == nullptr)
        return nullptr;
      PyObject *wording = word_amount(index);
      Py_DECREF(index);
      return wording;
    } else if (Py_TYPE(amount)->tp_as_number != nullptr &&
               Py_TYPE(amount)->tp_as_number->nb_float != nullptr) { // NumPy's float32 ...
      double value = PyFloat_AsDouble(amount);
      if (value == -1.0 && PyErr_Occurred())
        return nullptr;
      n = lxv_amount_in_words_value(&value, out);
    } else {
      PyErr_Format(PyExc_TypeError, "amount must be str, bytes, int, float or Decimal, not %s",
                   Py_TYPE(amount)->tp_name);
      return nullptr;
    }
  }
  return decoded({out, n});
}

PyObject *py_amount_in_words(PyObject *, PyObject *amount) { return word_amount(amount); }

// Raises the pending exception of item i of a batch; a TypeError names the
// item.
[[noreturn]] void throw_naming_item(Py_ssize_t i) {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  PyObject *message = PyObject_Str(value);
  if (message != nullptr && PyErr_GivenExceptionMatches(type, PyExc_TypeError)) {
    PyErr_Format(type, "amounts[%zd]: %U", i, message);
    Py_DECREF(message);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);
  } else {
    Py_XDECREF(message);
    PyErr_Restore(type, value, traceback);
  }
  throw py::error_already_set();
}

// One list item for each item of any iterable. A contiguous buffer of
// doubles (a NumPy float64 array) is worded in blocks with the interpreter
// lock released.
py::list amount_in_words_many(IterableArg amounts) {
  py::list out;
  PyObject *obj = amounts.ptr();
  if (PyObject_CheckBuffer(obj) && !PyBytes_Check(obj) && !PyByteArray_Check(obj)) {
    Py_buffer view;
    if (PyObject_GetBuffer(obj, &view, PyBUF_FORMAT | PyBUF_C_CONTIGUOUS) == 0) {
      std::shared_ptr<Py_buffer> release(&view, PyBuffer_Release);
      std::string_view format = view.format != nullptr ? view.format : "B";
      if (!format.empty() && (format[0] == '<' || format[0] == '=' || format[0] == '@'))
        format.remove_prefix(1);
      if (format == "d" && view.itemsize == sizeof(double)) {
        const auto *values = static_cast<const double *>(view.buf);
        std::size_t count = static_cast<std::size_t>(view.len) / sizeof(double);
        out = py::list(static_cast<Py_ssize_t>(count));
        constexpr std::size_t block = 1024;
        std::vector<char> wordings(block * LXV_GETWORDNUMBER_SIZE);
        std::vector<std::size_t> lengths(block);
        for (std::size_t start = 0; start < count; start += block) {
          std::size_t m = std::min(block, count - start);
          {
            py::gil_scoped_release unlocked;
            for (std::size_t i = 0; i < m; ++i)
              lengths[i] = lxv_amount_in_words_value(&values[start + i],
                                                     &wordings[i * LXV_GETWORDNUMBER_SIZE]);
          }
          for (std::size_t i = 0; i < m; ++i) {
            PyObject *s = decoded({&wordings[i * LXV_GETWORDNUMBER_SIZE], lengths[i]});
            if (s == nullptr)
              throw py::error_already_set();
            PyList_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(start + i), s);
          }
        }
        return out;
      }
    } else {
      PyErr_Clear(); // not a buffer of that kind: iterated below
    }
  }
  if (PyUnicode_Check(obj) || PyBytes_Check(obj))
    throw py::type_error("amounts must be an iterable of amounts, not a single text");
  PyObject *seq = PySequence_Fast(obj, "amounts must be an iterable");
  if (seq == nullptr)
    throw py::error_already_set();
  auto owner = py::reinterpret_steal<py::object>(seq);
  Py_ssize_t count = PySequence_Fast_GET_SIZE(seq);
  out = py::list(count);
  // The usual column is of plain ASCII texts: a run of them is composed
  // first and made into strs after, so that each loop stays small. Any other
  // item is worded alone; a Decimal's or a number's own methods may change a
  // list as it is read, so its size is asked again and each item held while
  // it is worded.
  constexpr Py_ssize_t block = 256;
  std::vector<char> wordings(block * LXV_GETWORDNUMBER_SIZE);
  std::size_t lengths[block];
  Py_ssize_t i = 0;
  for (Py_ssize_t end; i < (end = std::min(count, PySequence_Fast_GET_SIZE(seq)));) {
    Py_ssize_t m = std::min(block, end - i);
    Py_ssize_t run = 0;
    for (; run < m; ++run) {
      // A long text is worded alone, with the interpreter lock released.
      auto text = ascii_text(PySequence_Fast_GET_ITEM(seq, i + run));
      if (!text || text->size() >= long_text)
        break;
      lengths[run] =
          lxv_amount_in_words(text->data(), text->size(),
                              &wordings[static_cast<std::size_t>(run) * LXV_GETWORDNUMBER_SIZE]);
    }
    for (Py_ssize_t j = 0; j < run; ++j) {
      PyObject *s =
          decoded({&wordings[static_cast<std::size_t>(j) * LXV_GETWORDNUMBER_SIZE], lengths[j]});
      if (s == nullptr)
        throw py::error_already_set();
      PyList_SET_ITEM(out.ptr(), i + j, s);
    }
    i += run;
    if (run == m)
      continue;
    PyObject *item = PySequence_Fast_GET_ITEM(seq, i);
    Py_INCREF(item);
    PyObject *s = word_amount(item);
    Py_DECREF(item);
    if (s == nullptr)
      throw_naming_item(i);
    PyList_SET_ITEM(out.ptr(), i, s);
    ++i;
  }
  if (i < count && PyList_SetSlice(out.ptr(), i, count, nullptr) != 0)
    throw py::error_already_set();
  return out;
}

// ---- Counting -------------------------------------------------------------

template <std::size_t (*count)(const char *, std::size_t)> std::size_t counted(TextArg text) {
  Text t = text_arg(text);
  std::string_view v = t.view();
  if (v.size() >= long_text) {
    py::gil_scoped_release unlocked;
    return count(v.data(), v.size());
  }
  return count(v.data(), v.size());
}

py::list count_words_many(IterableArg texts) {
  if (PyUnicode_Check(texts.ptr()) || PyBytes_Check(texts.ptr()))
    throw py::type_error("texts must be an iterable of texts, not a single text");
  py::list out;
  for (py::handle item : py::iter(texts)) {
    Text t = text_arg(item);
    out.append(lxv_count_words(t.view().data(), t.view().size()));
  }
  return out;
}

// ---- Paths ----------------------------------------------------------------

py::tuple split_path(TextArg path) {
  Text t = text_arg(path, "path");
  lexivor::PathParts p = lexivor::split_path(t.view());
  return py::make_tuple(t.answer(p.drive), t.answer(p.dir), t.answer(p.file), t.answer(p.ext),
                        p.flags);
}

template <std::string (*query)(std::string_view)> TextAnswer path_query(TextArg path) {
  Text t = text_arg(path, "path");
  return t.answer(query(t.view()));
}

// ---- Tokens, reversal, name case, cipher ---------------------------------

py::list tokens(TextArg text, TextArg delimiters) {
  Text t = text_arg(text), d = text_arg(delimiters, "delimiters");
  py::list out;
  for (const std::string &token : lexivor::tokens(t.view(), d.view()))
    out.append(t.answer(token));
  return out;
}

TextAnswer token(TextArg text, TextArg delimiters, IntArg number) {
  Text t = text_arg(text), d = text_arg(delimiters, "delimiters");
  return t.answer(lexivor::token(t.view(), d.view(), to_int32(number)));
}

std::size_t token_count(TextArg text, TextArg delimiters) {
  Text t = text_arg(text), d = text_arg(delimiters, "delimiters");
  return lexivor::token_count(t.view(), d.view());
}

template <std::string (*rewrite)(std::string_view)> TextAnswer rewritten(TextArg text) {
  Text t = text_arg(text);
  if (t.view().size() >= long_text) {
    std::string s;
    {
      py::gil_scoped_release unlocked;
      s = rewrite(t.view());
    }
    return t.answer(s);
  }
  return t.answer(rewrite(t.view()));
}

template <std::string (*cipher)(std::string_view, int)>
TextAnswer ciphered(TextArg text, IntArg key) {
  Text t = text_arg(text);
  return t.answer(cipher(t.view(), to_int32(key)));
}

// ---- Colours and keys -------------------------------------------------------

uint32_t word_color(TextArg name) { return lexivor::word_color(text_arg(name, "name").view()); }

bool key_state(TextArg name) { return lexivor::key_state(text_arg(name, "name").view()); }

py::list names(std::size_t (*count)(), const char *(*name)(std::size_t)) {
  py::list out;
  for (std::size_t i = 0, n = count(); i < n; ++i)
    out.append(py::str(name(i)));
  return out;
}

// ---- Drawing ----------------------------------------------------------------

// A colour given as 0x00BBGGRR or as a colour name for WORDCOLOR.
uint32_t color_arg(py::handle color) {
  if (PyLong_Check(color.ptr()) && !PyBool_Check(color.ptr())) {
    unsigned long long v = PyLong_AsUnsignedLongLong(color.ptr());
    if (PyErr_Occurred() || v > 0xFFFFFF) {
      PyErr_Clear();
      throw py::value_error("a colour must be 0x00BBGGRR, 0 to 0xFFFFFF");
    }
    return static_cast<uint32_t>(v);
  }
  if (PyUnicode_Check(color.ptr()) || PyBytes_Check(color.ptr()))
    return word_color(TextArg{color});
  throw py::type_error("a colour must be an int 0x00BBGGRR or a colour name, not " +
                       type_name(color.ptr()));
}

int clamp_int(long long v) {
  return static_cast<int>(v < std::numeric_limits<int>::min()   ? std::numeric_limits<int>::min()
                          : v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                                : v);
}

// A text as the NUL-ended string the drawing exports read.
std::string z_arg(py::handle obj, const char *what) {
  Text t = text_arg(obj, what);
  return std::string(t.view().substr(0, t.view().find('\0')));
}

class Image {
public:
  Image(long long width, long long height, long long dpi, ColorArg background)
      : surface_(lexivor::Surface::image(clamp_int(width), clamp_int(height), clamp_int(dpi),
                                         color_arg(background))) {}

  void draw(long long x, long long y, TextArg text, TextArg font, TextArg style, TextArg effect,
            TextArg align, long long size, ColorArg color, ColorArg shadow, long long rotation) {
    lexivor::TextStyle s;
    s.font = z_arg(font, "font");
    s.style = z_arg(style, "style");
    s.effect = z_arg(effect, "effect");
    s.align = z_arg(align, "align");
    s.point_size = clamp_int(size);
    s.color = color_arg(color);
    s.shadow = color_arg(shadow);
    s.rotation = clamp_int(rotation);
    lexivor::superprint(open().hdc(), clamp_int(x), clamp_int(y), z_arg(text, "text"), s);
  }

  void justify(long long x, long long y, long long width, TextArg line, TextArg font, TextArg style,
               long long size, ColorArg color) {
    const lexivor::Surface &surface = open();
    std::string z = z_arg(line, "line");
    lexivor::Font f = lexivor::Font::superprint(surface, z_arg(font, "font"), z_arg(style, "style"),
                                                clamp_int(size));
    lexivor::SelectedFont selected(surface, f);
    surface.set_text_color(color_arg(color));
    lexivor::justify_line(surface.hdc(), clamp_int(x), clamp_int(y), clamp_int(width), z);
  }

  void save_png(PathArg path) {
    py::object encoded = py::module_::import("os").attr("fsencode")(path.obj);
    std::string p = encoded.cast<std::string>();
    if (p.find('\0') != std::string::npos)
      throw py::value_error("path holds a NUL");
    try {
      open().save_png(p);
    } catch (const lexivor::SurfaceError &e) {
      if (e.code() != LXV_E_IO)
        throw;
      // FileNotFoundError, PermissionError, ... with the path, as open() raises.
      errno = e.system_error();
      PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, path.obj.ptr());
      throw py::error_already_set();
    }
  }

  int width() { return open().width(); }
  int height() { return open().height(); }
  uint32_t pixel(long long x, long long y) { return open().pixel(clamp_int(x), clamp_int(y)); }
  void close() { surface_.reset(); }
  bool closed() const { return !surface_.has_value(); }

private:
  const lexivor::Surface &open() const {
    if (!surface_)
      throw py::value_error("the image is closed");
    return *surface_;
  }
  std::optional<lexivor::Surface> surface_;
};

// help() shows the signature line and the text after it.
PyMethodDef amount_in_words_def = {
    "amount_in_words", py_amount_in_words, METH_O,
    "amount_in_words(amount, /)\n--\n\n"
    "The amount in words as on a cheque.\n\n"
    "    >>> amount_in_words('1234.56')\n"
    "    'One Thousand Two Hundred Thirty-Four and 56/100'\n\n"
    "amount may be:\n"
    "  str     read as a decimal number: leading blanks skipped, an optional\n"
    "          sign, digits with at most one '.', an optional exponent; reading\n"
    "          stops at the first character that does not fit ('1,234.56' is 1,\n"
    "          '$5' is 0). Only the first 18 significant digits count.\n"
    "  bytes   the same, in code page 1252; the wording comes back as bytes.\n"
    "  int     its exact decimal digits.\n"
    "  Decimal its exact decimal text (an infinity or NaN as its value).\n"
    "  float   its value (no trip through text).\n\n"
    "The whole part is worded in groups with Trillion, Billion, Million and\n"
    "Thousand; the cents follow as 'and NN/100', rounded half up, and cents\n"
    "that round to 100 carry ('5.999' is 'Six and 00/100'). An amount below 0\n"
    "or of 2 x 10**15 or more, infinite or not a number gives\n"
    "'Amount Out Of Range'. Raises TypeError for another type.\n\n"
    "amount_in_words_many() words a whole column in one call."};

} // namespace

namespace pybind11::detail {
#define LXV_ARG_CASTER(Type, Name)                                                                 \
  template <> struct type_caster<Type> {                                                           \
    PYBIND11_TYPE_CASTER(Type, const_name(Name));                                                  \
    bool load(handle src, bool) {                                                                  \
      value.obj = src;                                                                             \
      return true;                                                                                 \
    }                                                                                              \
    static handle cast(const Type &v, return_value_policy, handle) { return v.obj.inc_ref(); }     \
  };
LXV_ARG_CASTER(TextArg, "str | bytes")
LXV_ARG_CASTER(IntArg, "int")
LXV_ARG_CASTER(ColorArg, "int | str")
LXV_ARG_CASTER(IterableArg, "Iterable")
LXV_ARG_CASTER(PathArg, "str | bytes | os.PathLike")
#undef LXV_ARG_CASTER

template <> struct type_caster<TextAnswer> {
  PYBIND11_TYPE_CASTER(TextAnswer, const_name("str | bytes"));
  bool load(handle, bool) { return false; }
  static handle cast(const TextAnswer &v, return_value_policy, handle) { return v.obj.inc_ref(); }
};
} // namespace pybind11::detail

PYBIND11_MODULE(_lexivor, m) {
  m.doc() = "LEXIVOR: DOS paths, word counts, tokens, names, a shift cipher, number wording, "
            "text drawing, colour names and key state.";
  m.attr("__version__") = LXV_PYTHON_VERSION;

  decimal_type = py::object(py::module_::import("decimal").attr("Decimal")).release().ptr();

  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p)
        std::rethrow_exception(p);
    } catch (const lexivor::SurfaceError &e) {
      switch (e.code()) {
      case LXV_E_RANGE:
      case LXV_E_ARG:
      case LXV_E_HANDLE:
        PyErr_SetString(PyExc_ValueError, e.what());
        break;
      case LXV_E_IO:
        PyErr_SetString(PyExc_OSError, e.what());
        break;
      case LXV_E_NOMEM:
        PyErr_SetString(PyExc_MemoryError, e.what());
        break;
      default:
        PyErr_SetString(PyExc_RuntimeError, e.what());
      }
    }
  });

  // The constants of lexivor.h that the package builds its types from.
  m.attr("PATH_HAS_WILDCARDS") = LXV_PATH_HAS_WILDCARDS;
  m.attr("PATH_HAS_EXTENSION") = LXV_PATH_HAS_EXTENSION;
  m.attr("PATH_HAS_FILENAME") = LXV_PATH_HAS_FILENAME;
  m.attr("PATH_HAS_DIRECTORY") = LXV_PATH_HAS_DIRECTORY;
  m.attr("PATH_HAS_DRIVE") = LXV_PATH_HAS_DRIVE;
  m.attr("KEYS_NONE") = static_cast<int>(LXV_KEYS_NONE);
  m.attr("KEYS_X_SERVER") = static_cast<int>(LXV_KEYS_X_SERVER);
  m.attr("KEYS_CONSOLE") = static_cast<int>(LXV_KEYS_CONSOLE);
  m.attr("KEYS_WINDOWS") = static_cast<int>(LXV_KEYS_WINDOWS);
  m.attr("TOKEN_TEXT_MAX") = LXV_TOKEN_TEXT_MAX;
  m.attr("NAME_TEXT_MAX") = LXV_NAME_TEXT_MAX;
  m.attr("CIPHER_TEXT_MAX") = LXV_CIPHER_TEXT_MAX;

  m.def("version", &lexivor::version, "The library's version, 150 for 1.50.");

  // The amount in words takes the leanest call path CPython offers.
  m.add_object("amount_in_words",
               py::reinterpret_steal<py::object>(PyCFunction_NewEx(
                   &amount_in_words_def, nullptr, py::str("lexivor._lexivor").ptr())));
  m.def("amount_in_words_many", &amount_in_words_many, py::arg("amounts"),
        "amount_in_words() of every item of an iterable, in one call: a list, a\n"
        "generator, a pandas column or a NumPy array (a float64 array is read\n"
        "directly and worded with the interpreter lock released). Returns a list\n"
        "of the wordings, in order. An item of the wrong type raises TypeError\n"
        "naming its index.");

  m.def("count_words", &counted<lxv_count_words>, py::arg("text"),
        "The number of words of the line: runs of characters other than space and\n"
        "tab, up to the first NUL or carriage return. Not capped at 32,767. Long\n"
        "texts are counted with the interpreter lock released.");
  m.def("count_breaks", &counted<lxv_count_breaks>, py::arg("text"),
        "The number of spaces and tabs of the line, up to the first NUL or\n"
        "carriage return. Not capped at 32,767.");
  m.def("count_words_many", &count_words_many, py::arg("texts"),
        "count_words() of every text of an iterable, as a list.");

  m.def("_split_path", &split_path, py::arg("path"));
  m.def("ext_from_path", &path_query<lexivor::ext_from_path>, py::arg("path"),
        "The extension with its dot, or 'Missing Extension'.");
  m.def("drive_from_path", &path_query<lexivor::drive_from_path>, py::arg("path"),
        "The drive letter and colon, or 'Missing Drive'.");
  m.def("dir_from_path", &path_query<lexivor::dir_from_path>, py::arg("path"),
        "The directory with its separators (at most 65 characters), or\n"
        "'Missing Directory'.");
  m.def("filename_only_from_path", &path_query<lexivor::filename_only_from_path>, py::arg("path"),
        "The file name without its extension, or 'Missing FileName'.");
  m.def("full_filename_from_path", &path_query<lexivor::full_filename_from_path>, py::arg("path"),
        "The file name with its extension, or 'Missing FileName'.");

  m.def("tokens", &tokens, py::arg("text"), py::arg("delimiters"),
        "Every token of text between the characters of delimiters, in order. Runs\n"
        "of delimiters separate like one; no token is empty. [] for a text over\n"
        "1023 characters, an empty text or no delimiters.");
  m.def("token", &token, py::arg("text"), py::arg("delimiters"), py::arg("number"),
        "Token number `number` of text, counted from 1: 0 or less gives the first,\n"
        "beyond the count the last; '' when there is none.");
  m.def("token_count", &token_count, py::arg("text"), py::arg("delimiters"),
        "The number of tokens of text between the characters of delimiters.");
  m.def("reverse", &rewritten<lexivor::reversed>, py::arg("text"),
        "The text in reverse order (a CR LF pair becomes LF CR).");
  m.def("to_name", &rewritten<lexivor::to_name>, py::arg("text"),
        "The text with the first letter a to z of every word made a capital;\n"
        "nothing after a carriage return changes. 'String Too Long' for a text\n"
        "over 240 characters.");
  m.def("encrypt", &ciphered<lexivor::encrypt>, py::arg("text"), py::arg("key"),
        "The text enciphered with key (clamped to 1..64): reversed and shifted.\n"
        "'String Too Long' for a text over 240 characters. A shift that makes a\n"
        "NUL ends the result there, so pass bytes for arbitrary data.");
  m.def("decrypt", &ciphered<lexivor::decrypt>, py::arg("text"), py::arg("key"),
        "The text deciphered with key: encrypt() undone.");

  m.def(
      "ordinal_suffix",
      [](IntArg number) { return std::string(lxv_ordinal_suffix(exact_int32(number, "number"))); },
      py::arg("number"), "The English ordinal suffix of number: 'st', 'nd', 'rd' or 'th'.");
  m.def(
      "roman", [](IntArg value) { return lexivor::roman(exact_int32(value, "value")); },
      py::arg("value"),
      "value in Roman numerals: repeated 'M' for the thousands, '' for 0 and below.");

  m.def("word_color", &word_color, py::arg("name"),
        "The colour 0x00BBGGRR of a colour name (any case), 0 when none matches.");
  m.def(
      "color_names", [] { return names(lxv_color_name_count, lxv_color_name); },
      "The colour names word_color() knows, in table order.");
  m.def("sys_color", &lexivor::sys_color, py::arg("index"),
        "The current colour of display element index (0 to 20); 0 for another.");
  m.def("key_state", &key_state, py::arg("name"),
        "Whether the named lock key is on ('ScrollLock', 'NumLock', 'CapsLock')\n"
        "or shift key is held ('Rshift', 'Lshift', 'Control', 'Alt'), in any\n"
        "case; another name answers for 'ScrollLock'. Read at every call.");
  m.def(
      "key_names", [] { return names(lxv_key_name_count, lxv_key_name); },
      "The key names key_state() knows, in table order.");
  m.def("_key_source", &lxv_key_source);

  py::class_<Image>(m, "Image",
                    "A picture to draw text on, saved as PNG. Colours are 0x00BBGGRR ints or\n"
                    "colour names. Use it in a with block, or close() it, to free it early.")
      .def(py::init<long long, long long, long long, ColorArg>(), py::arg("width"),
           py::arg("height"), py::arg("dpi") = 96, py::arg("background") = 0xFFFFFF,
           "A picture of width x height pixels (each 1 to 32767, at most 67,108,864\n"
           "in all) at dpi dots per inch, filled with the background colour.\n"
           "ValueError for a size it cannot have.")
      .def("draw", &Image::draw, py::arg("x"), py::arg("y"), py::arg("text"),
           py::arg("font") = "Arial", py::arg("style") = "plain", py::arg("effect") = "plain",
           py::arg("align") = "left", py::arg("size") = 12, py::arg("color") = 0,
           py::arg("shadow") = 0x404040, py::arg("rotation") = 0,
           "Draws text at (x, y) with SUPERPRINT: a typeface, a style ('bold',\n"
           "'italic', 'bolditalic', 'plain'), a 3-D effect ('sunken', 'raised',\n"
           "'plain'), an alignment about the point ('left', 'center', 'right'), a\n"
           "size in points, a colour, a shadow colour and an angle in degrees.\n"
           "Words that match nothing select SUPERPRINT's defaults.")
      .def("justify", &Image::justify, py::arg("x"), py::arg("y"), py::arg("width"),
           py::arg("line"), py::arg("font") = "Arial", py::arg("style") = "plain",
           py::arg("size") = 12, py::arg("color") = 0,
           "Draws line at (x, y) with JUSTIFYLINE, its blanks widened so that it\n"
           "fills width, in SUPERPRINT's font for that typeface, style and size.")
      .def("save_png", &Image::save_png, py::arg("path"),
           "Writes the picture as a PNG file; the file is replaced whole or not at\n"
           "all. OSError (FileNotFoundError, PermissionError, ...) with the path\n"
           "when it cannot be written.")
      .def_property_readonly("width", &Image::width)
      .def_property_readonly("height", &Image::height)
      .def_property_readonly("closed", &Image::closed)
      .def("pixel", &Image::pixel, py::arg("x"), py::arg("y"),
           "The colour 0x00BBGGRR of one pixel; ValueError outside the picture.")
      .def("close", &Image::close, "Frees the picture; the image cannot be used after.")
      .def("__enter__", [](py::object self) { return self; })
      .def("__exit__", [](Image &image, py::args) { image.close(); });
}
