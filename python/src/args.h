// The arguments of the module's functions taken as any object and checked
// by the function itself, and the text answers; they exist for the
// signatures help() shows. With them, the numbers the functions take.
#ifndef LXV_PYTHON_ARGS_H
#define LXV_PYTHON_ARGS_H

#include <pybind11/pybind11.h>

#include <cstdint>
#include <utility>

namespace lxv::python {

namespace py = pybind11;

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

// A Python int as a number argument (a numeral's value, an ordinal's
// number, a token's number, a cipher key): ValueError, naming what and the
// number, outside the range every face takes.
int16_t number_arg(py::handle n, const char *what);

// Any other Python int (a picture's size, a display-element index) as a
// 32-bit argument: the nearest 32-bit value, which the function clamps or
// refuses as it does the int itself.
int32_t to_int32(py::handle n);

} // namespace lxv::python

// How pybind11 takes the arguments (any object) and gives the answers.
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
LXV_ARG_CASTER(lxv::python::TextArg, "str | bytes")
LXV_ARG_CASTER(lxv::python::IntArg, "int")
LXV_ARG_CASTER(lxv::python::ColorArg, "int | str")
LXV_ARG_CASTER(lxv::python::IterableArg, "Iterable")
LXV_ARG_CASTER(lxv::python::PathArg, "str | bytes | os.PathLike")
#undef LXV_ARG_CASTER

template <> struct type_caster<lxv::python::TextAnswer> {
  PYBIND11_TYPE_CASTER(lxv::python::TextAnswer, const_name("str | bytes"));
  bool load(handle, bool) { return false; }
  static handle cast(const lxv::python::TextAnswer &v, return_value_policy, handle) {
    return v.obj.inc_ref();
  }
};
} // namespace pybind11::detail

#endif
