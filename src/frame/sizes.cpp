// The public size of the amount's wording, held against the wording's own
// constants: the longest wording and its NUL fill the caller's buffer
// exactly, and the composition buffer has room for it.
#include "lexivor/lexivor.h"
#include "number/amount.h"

static_assert(lxv::longest_wording + 1 == LXV_GETWORDNUMBER_SIZE);
static_assert(lxv::amount_out_of_range.size() < LXV_GETWORDNUMBER_SIZE);
static_assert(LXV_GETWORDNUMBER_SIZE <= lxv::composition_size);
