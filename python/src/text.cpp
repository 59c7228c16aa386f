// The texts of the Python module, between str or bytes and code page 1252.
#include "text.h"

#include <cstdint>
#include <cstring>

namespace lxv::python {

// Turns a Python object into a Text: a view of bytes together with whatever keeps them alive.
// Text::from tries str, then bytes, then bytearray and memoryview, and sets a TypeError for the
// rest; text_arg goes through Text::make, which throws the pending exception.
bool bytes_like(PyObject *obj) {
  return PyBytes_Check(obj) || PyByteArray_Check(obj) || PyMemoryView_Check(obj);
}

std::string type_name(PyObject *obj) { return Py_TYPE(obj)->tp_name; }

std::optional<Text> Text::from(PyObject *obj, const char *what) {
  Text t;
  if (PyUnicode_Check(obj)) {
    if (PyUnicode_IS_ASCII(obj)) {
      Py_ssize_t n = 0;
      const char *p = PyUnicode_AsUTF8AndSize(obj, &n);
      if (p == nullptr)
        return std::nullopt;
      t.bytes_ = {p, static_cast<std::size_t>(n)};
      // The UTF-8 buffer belongs to the str, so a reference to it keeps the view valid without a
      // copy.
      t.owner_ = py::reinterpret_borrow<py::object>(obj);
      return t;
    }
    // A lone surrogate U+DC80..U+DCFF stands for its byte; any other
    // character the code page lacks raises UnicodeEncodeError naming it.
    PyObject *encoded = PyUnicode_AsEncodedString(obj, codec, codec_errors);
    if (encoded == nullptr)
      return std::nullopt;
    // The codec returned a new reference, so it is taken over here; borrowing would leak it.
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
    // A memoryview that is not contiguous, such as a [::2] slice, fails here with BufferError set.
    if (PyObject_GetBuffer(obj, &held->view, PyBUF_SIMPLE) != 0)
      return std::nullopt;
    // Set only after success, so that ~HeldBuffer releases only a buffer that was obtained.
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

Text text_arg(py::handle obj, const char *what) { return Text::make(obj, what); }

} // namespace lxv::python
