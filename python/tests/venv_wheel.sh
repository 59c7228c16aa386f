#!/bin/sh
# The README's route into a virtual environment: the wheel that
# make python-wheel makes, installed offline by pip into a fresh venv of
# Debian's Python (no system site packages), and imported from elsewhere.
# Usage: venv_wheel.sh PYTHON SOURCE_DIR MODULE WORK_DIR
set -eu
python=$1 source=$2 module=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
sh "$source/python/make_wheel.sh" "$python" "$source" "$module" "$work/dist" >/dev/null
"$python" -m venv "$work/venv"
"$work/venv/bin/pip" install --quiet --no-index --no-cache-dir "$work"/dist/lexivor-*.whl
cd "$work"
"$work/venv/bin/python" -c '
import lexivor, sys
assert lexivor.__file__.startswith(sys.argv[1]), lexivor.__file__
assert lexivor.amount_in_words("1234.56") == "One Thousand Two Hundred Thirty-Four and 56/100"
print("installed:", lexivor.__file__)
' "$work/venv"
