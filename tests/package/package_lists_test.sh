#!/bin/sh
# The package lists of cmake/packages/: every line a Debian package name (an
# architecture suffix allowed), no package in two lists, none left in the old
# single list, and the build's list free of the Windows, fuzzing and
# benchmark tools, so that building the library asks for none of them.
# Usage: package_lists_test.sh SOURCE_DIR
set -eu
root=$1
lists="$root/cmake/packages"
deps="$root/tools/install-deps.sh"
status=0
fail() { echo "$*"; status=1; }
# The lines of a list as one line.
joined() { printf '%s\n' "$1" | tr '\n' ' '; }

words() { sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$1"; }
for f in "$lists"/*.txt; do
  words "$f" | grep -nvE '^[a-z0-9][a-z0-9+.-]+(:[a-z0-9]+)?$' | while IFS= read -r bad; do
    echo "$(basename "$f"): not a package name: '$bad'"
  done | grep . && status=1
done
dups=$(for f in "$lists"/*.txt; do words "$f" | sort -u; done | sort | uniq -d)
[ -z "$dups" ] || fail "in more than one list of cmake/packages/: $(joined "$dups")"
if [ -f "$root/cmake/debian-packages.txt" ] && words "$root/cmake/debian-packages.txt" | grep -q .; then
  fail "cmake/debian-packages.txt lists packages; put each into its purpose's" \
    "cmake/packages/*.txt: $(joined "$(words "$root/cmake/debian-packages.txt")")"
fi

build=$(sh "$deps" --list build)
[ -n "$build" ] || fail "install-deps.sh --list build names nothing"
heavy=$(printf '%s\n' "$build" | grep -E 'wine|mingw|clang|icu|matplotlib|benchmark' || true)
[ -z "$heavy" ] || fail "the build's packages include $(joined "$heavy")"
# The default is the build's list; all is every list; a purpose that does not
# exist is a usage error.
[ "$(sh "$deps" --list)" = "$build" ] || fail "install-deps.sh --list is not --list build"
every=$(for f in "$lists"/*.txt; do words "$f"; done | sort -u)
[ "$(sh "$deps" --list all)" = "$every" ] || fail "install-deps.sh --list all is not every list"
windows=$(sh "$deps" --list build windows)
for pkg in wine32:i386 g++-mingw-w64-i686 cmake; do
  printf '%s\n' "$windows" | grep -qx "$pkg" || fail "--list build windows lacks $pkg"
done
# Each purpose that the Makefile names has its list.
for purpose in build tests windows $(sed -n 's/.*PURPOSES += //p' "$root/Makefile"); do
  [ -f "$lists/$purpose.txt" ] || fail "the Makefile names purpose $purpose; cmake/packages/$purpose.txt is missing"
done
code=0
sh "$deps" --list nonesuch 2>/dev/null || code=$?
[ "$code" = 2 ] || fail "install-deps.sh --list nonesuch exited $code, not 2"

[ "$status" = 0 ] && echo "package lists checked"
exit $status
