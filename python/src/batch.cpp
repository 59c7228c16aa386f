// The amount in words, of one amount and of many, and the batch forms.
#include "batch.h"
#include "text.h"

#include "lexivor/lexivor.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <string_view>
#include <vector>

namespace lxv::python {

namespace {

PyObject *decimal_type = nullptr; // decimal.Decimal, imported once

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
    "amount_in_words_many() words a whole column in one call."};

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

} // namespace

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

void init_amounts() {
  decimal_type = py::object(py::module_::import("decimal").attr("Decimal")).release().ptr();
}

py::object amount_in_words_function() {
  return py::reinterpret_steal<py::object>(
      PyCFunction_NewEx(&amount_in_words_def, nullptr, py::str("lexivor._lexivor").ptr()));
}

} // namespace lxv::python
