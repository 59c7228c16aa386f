// The numbers the module's functions take.
#include "args.h"

#include <limits>
#include <string>

namespace lxv::python {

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

} // namespace lxv::python
