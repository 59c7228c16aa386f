#!/bin/sh
# Installs the built library into a staging folder, then builds and runs
# small programs against it with CMake's find_package and with pkg-config.
# Usage: run.sh BUILD_DIR CONSUMER_SOURCE_DIR WORK_DIR
set -eu
build=$1 src=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
stage="$work/stage"
cmake --install "$build" --prefix "$stage" >/dev/null
cmake -S "$src" -B "$work/build" -DCMAKE_PREFIX_PATH="$stage" >/dev/null
cmake --build "$work/build" >/dev/null
libdir=$(dirname "$(find "$stage" -name 'liblexivor.so.1' | head -n 1)")
LD_LIBRARY_PATH="$libdir" "$work/build/consumer_cpp"
"$work/build/consumer_static"
export PKG_CONFIG_PATH="$libdir/pkgconfig"
# shellcheck disable=SC2046
cc -std=c99 -Wall -o "$work/consumer_c" "$src/consumer.c" $(pkg-config --cflags --libs lexivor)
LD_LIBRARY_PATH="$libdir" "$work/consumer_c"
echo "consumer programs built against the installed library: ok"
