#!/bin/sh
# Makes the wheel of the Python module, offline, from the module a build of
# the tree made (make python-wheel): lexivor-<version>-<tags>.whl in OUT_DIR,
# which pip installs into any virtual environment of the same Python.
# Usage: make_wheel.sh PYTHON SOURCE_DIR MODULE OUT_DIR
set -eu
python=$1 source=$2 module=$3 out=$4
[ -f "$module" ] || { echo "make_wheel: no module at $module; make python builds it" >&2; exit 1; }
# setuptools writes its build folders beside the sources: a copy keeps the
# tree clean.
work=$(mktemp -d "${TMPDIR:-/tmp}/lexivor-wheel.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$source/python/lexivor" "$source/python/setup.py" "$source/python/pyproject.toml" \
  "$source/python/README.md" "$work/"
mkdir -p "$out"
rm -f "$out"/lexivor-*.whl
LEXIVOR_PREBUILT_MODULE=$module "$python" -m pip wheel --quiet --no-build-isolation --no-index \
  --no-deps --no-cache-dir --wheel-dir "$out" "$work"
ls "$out"/lexivor-*.whl
