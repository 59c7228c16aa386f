#!/bin/sh
# Installs the built library into a staging folder, then builds and runs
# small programs against it with CMake's find_package and with pkg-config
# (shared and static), runs the installed tool with no environment, and
# uninstalls it again: nothing of the library may be left in the folder.
# Usage: run.sh BUILD_DIR CONSUMER_SOURCE_DIR WORK_DIR
set -eu
build=$1 src=$2 work=$3
root=$(cd "$src/../.." && pwd)
. "$src/stage.sh"
rm -rf "$work"
mkdir -p "$work"
stage="$work/stage"
# A folder that is there before the install (bin) stays after the uninstall.
mkdir -p "$stage/bin"
lxv_stage "$build" "$stage" "$work/install_manifest.txt"
cmake -S "$src" -B "$work/build" -DCMAKE_PREFIX_PATH="$stage" >/dev/null
cmake --build "$work/build" >/dev/null
libdir=$(dirname "$(find "$stage" -name 'liblexivor.so.1' | head -n 1)")
LD_LIBRARY_PATH="$libdir" "$work/build/consumer_cpp"
"$work/build/consumer_static"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046
cc -std=c99 -Wall -o "$work/consumer_c" "$src/consumer.c" $(pkg-config --cflags --libs lexivor)
LD_LIBRARY_PATH="$libdir" "$work/consumer_c"
# A program linked wholly statically, from what pkg-config --static names; it
# runs without the library's folder on any search path.
# shellcheck disable=SC2046
cc -std=c99 -Wall -static -o "$work/consumer_c_static" "$src/consumer.c" \
  $(pkg-config --static --cflags --libs lexivor)
env -i "$work/consumer_c_static"

# The installed tool finds its library with no LD_LIBRARY_PATH.
version=$(env -i "$stage/bin/lexivor" version)
if [ "$version" != 150 ]; then
  echo "installed lexivor version printed '$version', not 150"
  exit 1
fi
test -f "$stage/share/bash-completion/completions/lexivor"
if [ -f "$build/tools/lexivor/lexivor.1" ]; then
  test -f "$stage/share/man/man1/lexivor.1"
fi

# Python's cache of the module, as an import leaves it.
package=$(find "$stage" -name __init__.py -path '*/lexivor/*' -exec dirname {} \; | head -n 1)
if [ -n "$package" ]; then
  mkdir -p "$package/__pycache__"
  : > "$package/__pycache__/__init__.cpython-311.pyc"
fi
make -C "$root" uninstall MANIFEST="$work/install_manifest.txt" >/dev/null
# Every other folder was made by the install: nothing of it may be left, no
# file and no folder.
left=$(find "$stage" -mindepth 1 ! -path "$stage/bin")
if [ -n "$left" ]; then
  echo "left in the prefix after make uninstall:"
  echo "$left"
  exit 1
fi
if [ ! -d "$stage/bin" ]; then
  echo "make uninstall removed $stage/bin, which was there before the install"
  exit 1
fi
echo "consumer programs built against the installed library, installed tool run, uninstalled: ok"
