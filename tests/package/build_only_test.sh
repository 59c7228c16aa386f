#!/bin/sh
# A machine with only the build's packages: no MinGW-w64, no Wine, no
# GoogleTest. The build configures with the Windows DLLs and the tests left
# out, and asking for the DLLs there fails, naming what is missing. The tools
# are hidden by a PATH of links to every other program and by CMake's ignore
# path; GoogleTest by disabling its package.
# Usage: build_only_test.sh SOURCE_DIR WORK_DIR
set -eu
src=$1 work=$2
rm -rf "$work"
mkdir -p "$work/bin"
for f in /usr/local/bin/* /usr/bin/* /bin/*; do
  case "${f##*/}" in
    wine*|*mingw32*) ;;
    # /bin may be /usr/bin: a name met twice, a dangling link included, keeps its first link.
    *) [ -e "$work/bin/${f##*/}" ] || [ -L "$work/bin/${f##*/}" ] || ln -s "$f" "$work/bin/" ;;
  esac
done
configure() {
  env PATH="$work/bin" cmake -S "$src" -B "$work/build" \
    "-DCMAKE_IGNORE_PATH=/usr/local/bin;/usr/bin;/bin;/usr/local/sbin;/usr/sbin;/sbin" \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON "$@" >"$work/log" 2>&1
}
status=0
fail() { echo "$*"; status=1; }

if ! configure; then
  cat "$work/log"
  fail "the build does not configure without MinGW-w64, Wine and GoogleTest"
fi
grep -q 'lexivor: Windows DLLs: off (i686-w64-mingw32-g++, x86_64-w64-mingw32-g++, wine' "$work/log" \
  || fail "the configuration does not say why the Windows DLLs are left out"
grep -q 'lexivor: tests: off (GoogleTest not found' "$work/log" \
  || fail "the configuration does not say why the tests are left out"
for project in tests/CMakeFiles/lexivor_tests.dir win32; do
  [ ! -e "$work/build/$project" ] || fail "$project is configured without its packages"
done

if configure -DLEXIVOR_BUILD_WINDOWS=ON; then
  fail "LEXIVOR_BUILD_WINDOWS=ON configured without MinGW-w64 and Wine"
fi
tr -s ' \n' '  ' <"$work/log" | grep -q 'LEXIVOR_BUILD_WINDOWS is ON but i686-w64-mingw32-g++, x86_64-w64-mingw32-g++, wine, wineserver, wineboot not found' \
  || { cat "$work/log"; fail "the failure does not name the missing tools"; }

[ "$status" = 0 ] && echo "build-only configuration checked"
exit $status
