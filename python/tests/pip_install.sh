#!/bin/sh
# pip install --no-build-isolation of the python folder, offline, from a copy
# of it (so that the source tree stays clean), and the installed module
# imported from elsewhere.
# Usage: pip_install.sh PYTHON SOURCE_DIR WORK_DIR
set -eu
python=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
cp -r "$source/python" "$work/python"
rm -rf "$work/python/build" "$work/python/lexivor.egg-info"
LEXIVOR_SOURCE_DIR=$source "$python" -m pip install --quiet --no-build-isolation --no-index \
  --no-cache-dir --target "$work/site" "$work/python"
cd "$work"
PYTHONPATH="$work/site" "$python" -c '
import lexivor, sys
assert lexivor.__file__.startswith(sys.argv[1]), lexivor.__file__
assert lexivor.amount_in_words("1234.56") == "One Thousand Two Hundred Thirty-Four and 56/100"
print("installed:", lexivor.__file__)
' "$work/site"
