#!/bin/sh
# Makes the Debian package: a release build of the library and the tool for
# the prefix /usr in DEB_BUILD (configured once, then brought up to date),
# packed by CPack, and the .deb copied into OUT_DIR. Prints the path of it;
# on a failure, the log of the step that failed.
#   sh tools/package-deb.sh DEB_BUILD OUT_DIR [JOBS]
set -eu
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$1 out=$2 jobs=${3:-$(nproc)}
mkdir -p "$build" "$out"
log="$build/package-deb.log"
step() {
  if ! "$@" >"$log" 2>&1; then
    cat "$log" >&2
    echo "package-deb: failed: $*" >&2
    exit 1
  fi
}
if [ ! -f "$build/CMakeCache.txt" ]; then
  step cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release \
       -DCMAKE_INSTALL_PREFIX=/usr -DLEXIVOR_BUILD_TESTS=OFF -DLEXIVOR_BUILD_WINDOWS=OFF
fi
step cmake --build "$build" -j "$jobs"
rm -f "$build"/*.deb
step cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build"
deb=$(ls "$build"/*.deb)
cp "$deb" "$out/"
echo "$out/$(basename "$deb")"
