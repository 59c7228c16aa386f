// The numbers the module's functions take.
#include "args.h"

#include "numbers.h"

#include <algorithm>
#include <limits>
#include <string>

namespace lxv::python {

int16_t number_arg(py::handle n, const char *what) {
  int overflow = 0;
  long long v = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
  // -1 is also a valid number and the result on overflow, so only a pending exception marks a
  // failed conversion.
  if (v == -1 && PyErr_Occurred())
    throw py::error_already_set();
  // After an overflow v is -1, not the number given, so the range test alone would judge the wrong
  // value.
  if (overflow != 0 || !numbers::in_range(v))
    throw py::value_error(std::string(what) + " must be " + numbers::range_words() + ", not " +
                          py::repr(n).cast<std::string>());
  return static_cast<int16_t>(v);
}

int32_t to_int32(py::handle n) {
  int overflow = 0;
  long long v = PyLong_AsLongLongAndOverflow(n.ptr(), &overflow);
  if (v == -1 && PyErr_Occurred())
    throw py::error_already_set();
  // Beyond 64 bits v is -1 and only the sign of overflow is left: 2**70 gives 2147483647, -2**70
  // gives -2147483648.
  if (overflow != 0)
    return overflow > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::clamp<long long>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace lxv::python
