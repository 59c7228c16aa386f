// The amount in words, of one amount and of many, and the batch forms.
#include "batch.h"
#include "text.h"

#include "lexivor/lexivor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace lxv::python {

namespace {

PyObject *decimal_type = nullptr; // decimal.Decimal, imported once

// While the wordings of a batch are made into strs, each new arena of
// CPython's object allocator (1 MiB on 64-bit builds) is given all its pages
// in one call rather than by a page fault every 4 KiB as the strs fill it.
// A million wordings take some 120 MB of new pages, which cost the kernel
// more than the wording costs; taken an arena at a time they cost a fifth
// less. The interpreter's own arena allocator is wrapped, not replaced (its
// alloc and free do the work), and is put back when the scope ends. No
// Python code runs in the scope, and the interpreter lock is held.
class PopulatedArenas {
public:
  PopulatedArenas() {
    PyObject_GetArenaAllocator(&own_);
    PyObjectArenaAllocator wrapped{this, alloc, give_back};
    PyObject_SetArenaAllocator(&wrapped);
  }
  ~PopulatedArenas() { PyObject_SetArenaAllocator(&own_); }
  PopulatedArenas(const PopulatedArenas &) = delete;
  PopulatedArenas &operator=(const PopulatedArenas &) = delete;

private:
  static void *alloc(void *ctx, std::size_t size) {
    const PyObjectArenaAllocator &own = static_cast<PopulatedArenas *>(ctx)->own_;
    void *arena = own.alloc(own.ctx, size);
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // A kernel before 5.14 refuses the advice; the pages then come as they
    // are touched, as without it.
    if (arena != nullptr)
      madvise(arena, size, MADV_POPULATE_WRITE);
#endif
    return arena;
  }
  static void give_back(void *ctx, void *ptr, std::size_t size) {
    const PyObjectArenaAllocator &own = static_cast<PopulatedArenas *>(ctx)->own_;
    own.free(own.ctx, ptr, size);
  }

  PyObjectArenaAllocator own_{};
};

PyObject *none() {
  Py_INCREF(Py_None);
  return Py_None;
}

// Whether the type is named name, or name after a module's dot.
bool type_named(PyObject *obj, const char *name) {
  const char *full = Py_TYPE(obj)->tp_name;
  std::size_t n = std::strlen(full), m = std::strlen(name);
  return n >= m && std::strcmp(full + n - m, name) == 0 && (n == m || full[n - m - 1] == '.');
}

// NumPy's Boolean scalar, refused as bool is (it is no int to Python).
bool is_numpy_bool(PyObject *obj) {
  return type_named(obj, "numpy.bool_") || type_named(obj, "numpy.bool");
}

// A missing value of a column, worded as None by the batch forms: None,
// pandas' NA, and a float or Decimal that is not a number (pandas' NaN).
// -1 with the exception set when asking fails.
int is_missing(PyObject *obj) {
  if (obj == Py_None)
    return 1;
  if (PyFloat_Check(obj))
    return std::isnan(PyFloat_AS_DOUBLE(obj)) ? 1 : 0;
  if (PyUnicode_Check(obj) || PyBytes_Check(obj) || PyLong_Check(obj))
    return 0;
  if (type_named(obj, "NAType")) // pandas.NA, without importing pandas
    return 1;
  int is_decimal = PyObject_IsInstance(obj, decimal_type);
  if (is_decimal != 0) {
    if (is_decimal < 0)
      return -1;
    PyObject *nan = PyObject_CallMethod(obj, "is_nan", nullptr);
    if (nan == nullptr)
      return -1;
    int yes = PyObject_IsTrue(nan);
    Py_DECREF(nan);
    return yes;
  }
  if (!PyIndex_Check(obj) && Py_TYPE(obj)->tp_as_number != nullptr &&
      Py_TYPE(obj)->tp_as_number->nb_float != nullptr) { // NumPy's float32 ...
    double value = PyFloat_AsDouble(obj);
    if (value == -1.0 && PyErr_Occurred())
      return -1;
    return std::isnan(value) ? 1 : 0;
  }
  return 0;
}

// The wording of an amount text; a long one (a million leading zeros) is
// read with the interpreter lock released.
std::size_t amount_text(const char *text, std::size_t length, char *out) {
  if (length < long_text)
    return lxv_amount_in_words(text, length, out);
  py::gil_scoped_release unlocked;
  return lxv_amount_in_words(text, length, out);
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
  } else if (PyBool_Check(amount) || is_numpy_bool(amount)) {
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
      // Beyond 64 bits, far beyond the range: worded as an infinity of its
      // sign, with no text of its digits (which Python limits).
      double value = overflow > 0 ? HUGE_VAL : -HUGE_VAL;
      n = lxv_amount_in_words_value(&value, out);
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
        // An infinity as its value; a NaN, quiet or signalling, as NaN
        // (float() refuses a signalling one).
        PyObject *nan = PyObject_CallMethod(amount, "is_nan", nullptr);
        if (nan == nullptr)
          return nullptr;
        int is_nan = PyObject_IsTrue(nan);
        Py_DECREF(nan);
        if (is_nan < 0)
          return nullptr;
        double value = std::numeric_limits<double>::quiet_NaN();
        if (is_nan == 0) {
          value = PyFloat_AsDouble(amount);
          if (value == -1.0 && PyErr_Occurred())
            return nullptr;
        }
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
  return ascii_str({out, n}); // a wording is ASCII
}

PyObject *py_amount_in_words(PyObject *, PyObject *amount) { return word_amount(amount); }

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
    "  Decimal its decimal text, read as a str is (an infinity or NaN as its\n"
    "          value).\n"
    "  float   its value (no trip through text).\n\n"
    "A text's cents come from the double it reads as, not from its exact\n"
    "digits: '1.005' and Decimal('1.005') are the double just below 1.005,\n"
    "'One and 00/100'. The whole part is worded in groups with Trillion,\n"
    "Billion, Million and Thousand; the cents follow as 'and NN/100', the\n"
    "double's fraction rounded half up, and cents that round to 100 carry\n"
    "('5.999' is 'Six and 00/100'). An amount below 0\n"
    "or of 2 x 10**15 or more, infinite or not a number gives\n"
    "'Amount Out Of Range'. Raises TypeError for another type.\n\n"
    "amount_in_words_many() words a whole column in one call. cheque() reads\n"
    "a text, an int or a Decimal by its exact digits: Decimal('1.005') is\n"
    "'One and 01/100' there."};

// Raises the pending exception of item i of the batch `what`, naming the
// item: a TypeError, ValueError or OverflowError is raised again with
// "what[i]: " before its message, a UnicodeError keeps its kind and fields
// and gets the item before its reason; any other is raised as it is.
[[noreturn]] void throw_naming_item(const char *what, Py_ssize_t i) {
  PyObject *type, *value, *traceback;
  PyErr_Fetch(&type, &value, &traceback);
  PyErr_NormalizeException(&type, &value, &traceback);
  if (value != nullptr && PyErr_GivenExceptionMatches(type, PyExc_UnicodeError)) {
    PyObject *reason = PyObject_GetAttrString(value, "reason");
    PyObject *named =
        reason != nullptr ? PyUnicode_FromFormat("%s[%zd]: %S", what, i, reason) : nullptr;
    if (named == nullptr || PyObject_SetAttrString(value, "reason", named) != 0)
      PyErr_Clear();
    Py_XDECREF(named);
    Py_XDECREF(reason);
    PyErr_Restore(type, value, traceback);
  } else if (value != nullptr && (PyErr_GivenExceptionMatches(type, PyExc_TypeError) ||
                                  PyErr_GivenExceptionMatches(type, PyExc_ValueError) ||
                                  PyErr_GivenExceptionMatches(type, PyExc_OverflowError))) {
    PyObject *message = PyObject_Str(value);
    if (message != nullptr) {
      PyErr_Format(type, "%s[%zd]: %U", what, i, message);
      Py_DECREF(message);
      Py_XDECREF(type);
      Py_XDECREF(value);
      Py_XDECREF(traceback);
    } else {
      PyErr_Clear();
      PyErr_Restore(type, value, traceback);
    }
  } else {
    PyErr_Restore(type, value, traceback);
  }
  throw py::error_already_set();
}

// A pandas Series, Index or array as its NumPy array (read as a buffer, or
// as the list of its items), or null for another object.
py::object as_numpy(PyObject *obj) {
  if (PyList_Check(obj) || PyTuple_Check(obj) || PyObject_CheckBuffer(obj) ||
      !PyObject_HasAttrString(obj, "to_numpy") || !PyObject_HasAttrString(obj, "dtype"))
    return py::object();
  return py::reinterpret_steal<py::object>(PyObject_CallMethod(obj, "to_numpy", nullptr));
}

// The wordings of a one-dimensional array of doubles, in blocks with the
// interpreter lock released; None for a NaN.
py::list word_doubles(const double *values, std::size_t count) {
  py::list out(static_cast<Py_ssize_t>(count));
  constexpr std::size_t block = 1024;
  constexpr std::size_t missing = std::numeric_limits<std::size_t>::max();
  std::vector<char> wordings(block * LXV_GETWORDNUMBER_SIZE);
  std::vector<std::size_t> lengths(block);
  for (std::size_t start = 0; start < count; start += block) {
    std::size_t m = std::min(block, count - start);
    {
      py::gil_scoped_release unlocked;
      for (std::size_t i = 0; i < m; ++i)
        lengths[i] = std::isnan(values[start + i])
                         ? missing
                         : lxv_amount_in_words_value(&values[start + i],
                                                     &wordings[i * LXV_GETWORDNUMBER_SIZE]);
    }
    PopulatedArenas populated;
    for (std::size_t i = 0; i < m; ++i) {
      PyObject *s = lengths[i] == missing
                        ? none()
                        : ascii_str({&wordings[i * LXV_GETWORDNUMBER_SIZE], lengths[i]});
      if (s == nullptr)
        throw py::error_already_set();
      PyList_SET_ITEM(out.ptr(), static_cast<Py_ssize_t>(start + i), s);
    }
  }
  return out;
}

} // namespace

py::list amount_in_words_many(IterableArg amounts) {
  PyObject *obj = amounts.ptr();
  if (PyUnicode_Check(obj) || PyBytes_Check(obj) || PyByteArray_Check(obj))
    throw py::type_error("amounts must be an iterable of amounts, not a single text");
  py::object array = as_numpy(obj);
  if (!array && PyErr_Occurred())
    throw py::error_already_set();
  if (array)
    obj = array.ptr();
  py::object items; // the array's items as a list, when it is no array of doubles
  if (PyObject_CheckBuffer(obj)) {
    Py_buffer view;
    if (PyObject_GetBuffer(obj, &view, PyBUF_FORMAT | PyBUF_STRIDES) == 0) {
      std::shared_ptr<Py_buffer> release(&view, PyBuffer_Release);
      if (view.ndim != 1)
        throw py::type_error("amounts must be one-dimensional, not of " +
                             std::to_string(view.ndim) + " dimensions");
      std::string_view format = view.format != nullptr ? view.format : "B";
      if (!format.empty() && (format[0] == '<' || format[0] == '=' || format[0] == '@'))
        format.remove_prefix(1);
      if (format == "d" && view.itemsize == sizeof(double) &&
          (view.strides == nullptr || view.strides[0] == sizeof(double)))
        return word_doubles(static_cast<const double *>(view.buf),
                            static_cast<std::size_t>(view.len) / sizeof(double));
      if (format == "B" || format == "b" || format == "c")
        throw py::type_error("amounts must be an iterable of amounts, not a single text");
    } else {
      PyErr_Clear(); // not a buffer of that kind: iterated below
    }
    // Any other array, strided doubles included: its items as Python's.
    if (PyObject_HasAttrString(obj, "tolist")) {
      items = py::reinterpret_steal<py::object>(PyObject_CallMethod(obj, "tolist", nullptr));
      if (!items)
        throw py::error_already_set();
      obj = items.ptr();
    }
  }
  py::list out;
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
    {
      PopulatedArenas populated;
      for (Py_ssize_t j = 0; j < run; ++j) {
        PyObject *s = ascii_str(
            {&wordings[static_cast<std::size_t>(j) * LXV_GETWORDNUMBER_SIZE], lengths[j]});
        if (s == nullptr)
          throw py::error_already_set();
        PyList_SET_ITEM(out.ptr(), i + j, s);
      }
    }
    i += run;
    if (run == m)
      continue;
    PyObject *item = PySequence_Fast_GET_ITEM(seq, i);
    Py_INCREF(item);
    int missing = is_missing(item);
    PyObject *s = missing > 0 ? none() : missing == 0 ? word_amount(item) : nullptr;
    Py_DECREF(item);
    if (s == nullptr)
      throw_naming_item("amounts", i);
    PyList_SET_ITEM(out.ptr(), i, s);
    ++i;
  }
  if (i < count && PyList_SetSlice(out.ptr(), i, count, nullptr) != 0)
    throw py::error_already_set();
  return out;
}

py::list count_words_many(IterableArg texts) {
  PyObject *obj = texts.ptr();
  if (PyUnicode_Check(obj) || PyBytes_Check(obj) || PyByteArray_Check(obj))
    throw py::type_error("texts must be an iterable of texts, not a single text");
  py::object array = as_numpy(obj);
  if (!array && PyErr_Occurred())
    throw py::error_already_set();
  if (array) {
    array = py::reinterpret_steal<py::object>(PyObject_CallMethod(array.ptr(), "tolist", nullptr));
    if (!array)
      throw py::error_already_set();
    obj = array.ptr();
  }
  py::list out;
  PyObject *iterator = PyObject_GetIter(obj);
  if (iterator == nullptr)
    throw py::error_already_set();
  auto owner = py::reinterpret_steal<py::object>(iterator);
  Py_ssize_t i = 0;
  for (PyObject *item; (item = PyIter_Next(iterator)) != nullptr; ++i) {
    auto held = py::reinterpret_steal<py::object>(item);
    int missing = is_missing(item);
    if (missing < 0)
      throw_naming_item("texts", i);
    if (missing > 0) {
      out.append(py::none());
      continue;
    }
    auto text = Text::from(item, "text");
    if (!text)
      throw_naming_item("texts", i);
    out.append(lxv_count_words(text->view().data(), text->view().size()));
  }
  if (PyErr_Occurred())
    throw py::error_already_set();
  return out;
}

int missing_value(PyObject *obj) { return is_missing(obj); }

bool refused_as_bool(PyObject *obj) { return PyBool_Check(obj) || is_numpy_bool(obj); }

void raise_naming_item(const char *what, Py_ssize_t i) { throw_naming_item(what, i); }

void init_amounts() {
  decimal_type = py::object(py::module_::import("decimal").attr("Decimal")).release().ptr();
}

py::object amount_in_words_function() {
  return py::reinterpret_steal<py::object>(
      PyCFunction_NewEx(&amount_in_words_def, nullptr, py::str("lexivor._lexivor").ptr()));
}

} // namespace lxv::python
