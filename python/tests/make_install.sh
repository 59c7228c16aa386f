#!/bin/sh
# The build installed under a prefix of its own: the module lands in the
# Python site directory under it and imports from there.
# Usage: make_install.sh PYTHON BUILD_DIR WORK_DIR SITE_RELATIVE
set -eu
python=$1 build=$2 work=$3 site=$4
rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
cd "$work"
PYTHONPATH="$work/prefix/$site" "$python" -c '
import lexivor, sys
assert lexivor.__file__ == sys.argv[1] + "/lexivor/__init__.py", lexivor.__file__
assert lexivor.roman(1994) == "MCMXCIV"
print("installed:", lexivor.__file__)
' "$work/prefix/$site"
