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

} // namespace lxv::python

#endif
