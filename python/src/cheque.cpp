// The cheque wording: cheque() and cheque_many(), amounts read by their
// exact digits in a style.
#include "cheque.h"
#include "batch.h"
#include "text.h"

#include "lexivor/lexivor.h"

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace lxv::python {

namespace {

PyObject *decimal_type = nullptr; // decimal.Decimal, imported once

// Room for any finite double written out in full: 309 digits before the
// point, 1074 after it at most, a sign and the point.
constexpr std::size_t float_digits = 1100;

// The text of an amount that is not a text: an int's exact digits, a
// Decimal's exact digits written out without an exponent, a float's
// shortest repr written out the same way. Null with the exception set.
PyObject *amount_digits(PyObject *amount) {
  if (refused_as_bool(amount)) {
    PyErr_SetString(PyExc_TypeError, "amount must be str, bytes, int, float or Decimal, not bool");
    return nullptr;
  }
  if (PyLong_Check(amount))
    return PyLong_Type.tp_repr(amount); // int's own digits, not a subclass's str()
  if (PyFloat_Check(amount)) {
    // The shortest text that reads back as the double, written out without
    // an exponent.
    const double value = PyFloat_AS_DOUBLE(amount);
    if (!std::isfinite(value)) {
      PyErr_SetString(PyExc_ValueError, "amount is not a finite number");
      return nullptr;
    }
    char digits[float_digits];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    return PyUnicode_FromStringAndSize(digits, end.ptr - digits);
  }
  const int is_decimal = PyObject_IsInstance(amount, decimal_type);
  if (is_decimal < 0)
    return nullptr;
  if (is_decimal == 0) {
    if (PyIndex_Check(amount)) { // NumPy's integers and the like
      PyObject *index = PyNumber_Index(amount);
      if (index == nullptr)
        return nullptr;
      PyObject *digits = PyLong_Type.tp_repr(index);
      Py_DECREF(index);
      return digits;
    }
    PyErr_Format(PyExc_TypeError, "amount must be str, bytes, int, float or Decimal, not %s",
                 Py_TYPE(amount)->tp_name);
    return nullptr;
  }
  // A Decimal's exact digits, written out without an exponent.
  PyObject *finite = PyObject_CallMethod(amount, "is_finite", nullptr);
  const int yes = finite == nullptr ? -1 : PyObject_IsTrue(finite);
  Py_XDECREF(finite);
  if (yes <= 0) {
    if (yes == 0)
      PyErr_SetString(PyExc_ValueError, "amount is not a finite number");
    return nullptr;
  }
  PyObject *spec = PyUnicode_FromString("f");
  PyObject *digits = spec == nullptr ? nullptr : PyObject_Format(amount, spec);
  Py_XDECREF(spec);
  return digits;
}

// The wording of the bytes of an amount text in the style, as a new object
// (bytes when as_bytes, else str), or null with a ValueError that gives the
// library's message and the text.
PyObject *word(std::string_view text, std::string_view style, bool as_bytes) {
  char out[LXV_CHEQUE_SIZE];
  std::size_t where = 0;
  const int32_t status = lxv_cheque_words(text.data(), text.size(), style.data(), style.size(), out,
                                          sizeof out, &where);
  if (status == LXV_OK)
    return as_bytes ? PyBytes_FromStringAndSize(out, static_cast<Py_ssize_t>(where))
                    : decoded({out, where});
  if (status == LXV_E_STYLE) {
    PyErr_Format(PyExc_ValueError, "style: %s", out);
    return nullptr;
  }
  PyObject *shown =
      PyUnicode_Decode(text.data(), static_cast<Py_ssize_t>(text.size()), codec, codec_errors);
  if (shown == nullptr)
    return nullptr;
  PyErr_Format(PyExc_ValueError, "%s: %R", out, shown);
  Py_DECREF(shown);
  return nullptr;
}

PyObject *word_amount(PyObject *amount, std::string_view style) {
  if (auto ascii = ascii_text(amount))
    return word(*ascii, style, false);
  if (PyUnicode_Check(amount) || bytes_like(amount)) {
    auto text = Text::from(amount, "amount");
    if (!text)
      return nullptr;
    return word(text->view(), style, text->is_bytes());
  }
  PyObject *digits = amount_digits(amount);
  if (digits == nullptr)
    return nullptr;
  auto text = ascii_text(digits);
  PyObject *wording = text ? word(*text, style, false) : nullptr;
  Py_DECREF(digits);
  return wording;
}

} // namespace

namespace {

// cheque(amount, style=""): the arguments by position or style by name, in
// CPython's fast call convention.
PyObject *py_cheque(PyObject *, PyObject *const *args, Py_ssize_t count, PyObject *names) {
  const Py_ssize_t given = count;
  PyObject *amount = given >= 1 ? args[0] : nullptr;
  PyObject *style = given >= 2 ? args[1] : nullptr;
  const Py_ssize_t named = names != nullptr ? PyTuple_GET_SIZE(names) : 0;
  for (Py_ssize_t i = 0; i < named; ++i) {
    PyObject *name = PyTuple_GET_ITEM(names, i);
    PyObject **slot = PyUnicode_CompareWithASCIIString(name, "style") == 0    ? &style
                      : PyUnicode_CompareWithASCIIString(name, "amount") == 0 ? &amount
                                                                              : nullptr;
    if (slot == nullptr) {
      PyErr_Format(PyExc_TypeError, "cheque() got an unexpected keyword argument '%U'", name);
      return nullptr;
    }
    if (*slot != nullptr) {
      PyErr_Format(PyExc_TypeError, "cheque() got multiple values for argument '%U'", name);
      return nullptr;
    }
    *slot = args[given + i];
  }
  if (given > 2 || amount == nullptr) {
    PyErr_Format(PyExc_TypeError,
                 given > 2 ? "cheque() takes at most 2 arguments (%zd given)"
                           : "cheque() missing required argument 'amount'",
                 given);
    return nullptr;
  }
  if (style == nullptr)
    return word_amount(amount, {});
  if (auto ascii = ascii_text(style))
    return word_amount(amount, *ascii);
  auto how = Text::from(style, "style");
  if (!how)
    return nullptr;
  return word_amount(amount, how->view());
}

PyMethodDef cheque_def = {
    "cheque", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(py_cheque)),
    METH_FASTCALL | METH_KEYWORDS,
    "cheque(amount, style='')\n--\n\n"
    "The amount in words as on a cheque or an invoice, read exactly from its\n"
    "decimal digits, in a style.\n\n"
    "    >>> cheque('1234.56', 'USD')\n"
    "    'One Thousand Two Hundred Thirty-Four Dollars and Fifty-Six Cents'\n"
    "    >>> cheque(Decimal('1.005'))\n"
    "    'One and 01/100'\n\n"
    "amount may be:\n"
    "  str     the whole text one amount: optional blanks, an optional currency\n"
    "          sign ($, \u00a3, \u20ac), digits with correctly placed group\n"
    "          separators ('1,234,567' or '12,34,567') or none, an optional\n"
    "          decimal mark and digits, optional blanks. ',' separates and '.'\n"
    "          marks; a text that does not read so is read with the two\n"
    "          swapped ('1.234,56').\n"
    "  bytes   the same, in code page 1252; the wording comes back as bytes.\n"
    "  int     its exact digits.\n"
    "  Decimal its exact digits: Decimal('1.005') has 1 cent.\n"
    "  float   its shortest repr: 1.005 is read as '1.005'.\n"
    "From 0 to 999,999,999,999,999,999.99; the cents are rounded half up from\n"
    "the digits.\n\n"
    "style: words separated by blanks, in any case: a currency (USD, EUR,\n"
    "GBP, INR) or custom names (major=Rand minor=Cent/Cents; in double\n"
    "quotes when a name has blanks); 'fraction' (the cents as 'and 56/100',\n"
    "always so without a currency); 'only'; 'upper' or 'lower'; 'and'\n"
    "('One Hundred and Five', GBP's way); 'indian' (Lakh, Crore; INR's way) or\n"
    "'western'. With no style the wording is amount_in_words()'s.\n\n"
    "Raises ValueError for a text that is not one amount ('Unreadable Amount\n"
    "At Offset 8: '1,234.56x''; the offset counts characters from 0), an\n"
    "amount out of range or a style word not known; TypeError for another\n"
    "type. cheque_many() words a whole column in one call."};

} // namespace

py::object cheque_function() {
  return py::reinterpret_steal<py::object>(
      PyCFunction_NewEx(&cheque_def, nullptr, py::str("lexivor._lexivor").ptr()));
}

py::list cheque_many(IterableArg amounts, py::handle style) {
  if (PyUnicode_Check(amounts.ptr()) || PyBytes_Check(amounts.ptr()))
    throw py::type_error("amounts must be an iterable of amounts, not a single text");
  Text how = Text::make(style, "style");
  py::list out;
  Py_ssize_t i = 0;
  for (py::handle item : py::iter(amounts)) {
    // A missing value of a column is worded as None, as the other batch
    // forms word it.
    const int missing = missing_value(item.ptr());
    if (missing < 0)
      raise_naming_item("amounts", i);
    PyObject *wording =
        missing ? (Py_INCREF(Py_None), Py_None) : word_amount(item.ptr(), how.view());
    if (wording == nullptr)
      raise_naming_item("amounts", i);
    out.append(py::reinterpret_steal<py::object>(wording));
    ++i;
  }
  return out;
}

void init_cheques() {
  decimal_type = py::object(py::module_::import("decimal").attr("Decimal")).release().ptr();
}

} // namespace lxv::python
