// The cheque wording: an amount read exactly from its digits, in a style,
// one at a time and a column at once.
#ifndef LXV_PYTHON_CHEQUE_H
#define LXV_PYTHON_CHEQUE_H

#include "args.h"

namespace lxv::python {

// Imports what the amounts need (decimal.Decimal); once, with the module.
void init_cheques();

// cheque(amount, style=''), a function of CPython's fast call path.
py::object cheque_function();

// cheque() of each amount of an iterable in one style, as a list.
py::list cheque_many(IterableArg amounts, py::handle style);

} // namespace lxv::python

#endif
