#!/bin/sh
# Words a million amounts on a local Dask cluster of two worker processes and
# compares the result with the CLI's, byte for byte.
#   dask_cheques.sh PYTHON CLI EXAMPLE WORKDIR   (PYTHONPATH names the module)
set -eu
python=$1 cli=$2 example=$3 work=$4
rm -rf "$work" && mkdir -p "$work/tmp"
# The cluster's scratch folders (dask-worker-space) stay in the work folder.
export TMPDIR="$work/tmp"

# Every shape the amount reader takes: cents, no cents, long fractions that
# round, up to the trillions, and the odd negative and padded line.
"$python" - "$work/amounts.txt" <<'PY'
import random, sys
r = random.Random(19)
shapes = [
    lambda: f"{r.randrange(1000)}.{r.randrange(100):02d}",
    lambda: f"{r.randrange(10**13)}.{r.randrange(100):02d}",
    lambda: f"{r.randrange(10**6)}",
    lambda: f"{r.randrange(10**9)}.{r.randrange(10**4)}",
    lambda: f"-{r.randrange(10**4)}.{r.randrange(100):02d}",
    lambda: f"  {r.randrange(10**5)}.5",
]
with open(sys.argv[1], "w") as f:
    f.writelines(r.choice(shapes)() + "\n" for _ in range(1000000))
PY

"$cli" amount - < "$work/amounts.txt" > "$work/cli.txt"
"$python" "$example" "$work/amounts.txt" "$work/dask.txt" --workers 2
cmp "$work/cli.txt" "$work/dask.txt"
test "$(wc -l < "$work/dask.txt")" -eq 1000000

# An empty file has no partitions at all; its wording is empty too.
: > "$work/empty.txt"
"$python" "$example" "$work/empty.txt" "$work/empty-words.txt"
test -f "$work/empty-words.txt" && test ! -s "$work/empty-words.txt"
rm -rf "$work"
