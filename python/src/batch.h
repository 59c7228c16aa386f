// The amount in words, of one amount and of many, and the batch forms of
// the other functions: the calls that run most often, in CPython's own API.
#ifndef LXV_PYTHON_BATCH_H
#define LXV_PYTHON_BATCH_H

#include "args.h"

namespace lxv::python {

// Imports what the amounts need (decimal.Decimal); once, with the module.
void init_amounts();

// amount_in_words(amount, /), a function of CPython's leanest call path.
py::object amount_in_words_function();

// One list item for each item of any iterable. A contiguous buffer of
// doubles (a NumPy float64 array) is worded in blocks with the interpreter
// lock released.
py::list amount_in_words_many(IterableArg amounts);

// count_words() of each text of an iterable.
py::list count_words_many(IterableArg texts);

// Shared with the cheque wording's batch form: whether an item is a missing
// value of a column (None, pandas' NA, a float or Decimal NaN; -1 with the
// exception set when asking fails); whether it is refused as a bool is
// (bool, NumPy's Boolean); and the pending exception of item i of the batch
// `what` raised again naming the item.
int missing_value(PyObject *obj);
bool refused_as_bool(PyObject *obj);
[[noreturn]] void raise_naming_item(const char *what, Py_ssize_t i);

} // namespace lxv::python

#endif
