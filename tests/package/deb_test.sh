#!/bin/sh
# Makes the Debian package as make package does, reads its control fields and
# its file list, unpacks it into a private root, runs the tool from there with
# no environment, and builds programs against the unpacked library with
# pkg-config and with CMake's find_package.
# Usage: deb_test.sh SOURCE_DIR DEB_BUILD WORK_DIR VERSION MAN_PAGE(ON|OFF)
set -eu
src=$1 deb_build=$2 work=$3 version=$4 man=$5
rm -rf "$work"
mkdir -p "$work"
deb=$(sh "$src/tools/package-deb.sh" "$deb_build" "$work" 4)
status=0
fail() { echo "$*"; status=1; }

# Control fields: the name, the version, a maintainer, and a Depends that
# the shared objects filled.
info=$(dpkg-deb --info "$deb")
field() { printf '%s\n' "$info" | sed -n "s/^ $1: //p"; }
[ "$(field Package)" = lexivor ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
for lib in libc6 libstdc++6 libfreetype6 libfontconfig1 libpng16-16 fonts-liberation2; do
  field Depends | grep -q "$lib" || fail "Depends lacks $lib: $(field Depends)"
done

# The files, under /usr, the library in Debian's multiarch folder.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || cc -print-multiarch)
lib="usr/lib/$multiarch"
files=$(dpkg -c "$deb" | awk '{ print $6 }' | sed 's|^\./||')
outside=$(printf '%s\n' "$files" | grep -v '^usr/' || true)
[ -z "$outside" ] || fail "outside /usr: $(printf '%s\n' "$outside" | tr '\n' ' ')"
expected="usr/bin/lexivor $lib/liblexivor.so.1 $lib/liblexivor.so $lib/liblexivor.a
  usr/include/lexivor/lexivor.h usr/include/lexivor/lexivor.hpp
  $lib/cmake/lexivor/lexivorConfig.cmake $lib/cmake/lexivor/lexivorTargets.cmake
  $lib/pkgconfig/lexivor.pc usr/share/bash-completion/completions/lexivor
  usr/share/doc/lexivor/README.md usr/share/doc/lexivor/LICENSE usr/share/doc/lexivor/CHANGELOG.md"
[ "$man" = ON ] && expected="$expected usr/share/man/man1/lexivor.1"
for f in $expected; do
  printf '%s\n' "$files" | grep -qx "$f" || fail "not in the package: /$f"
done
# The record of the folders a direct install makes is no part of a package.
printf '%s\n' "$files" | grep -q 'made-folders' && fail "the package holds made-folders.txt"

# Unpacked, the tool finds the library beside it by its run path alone.
root="$work/root"
dpkg -x "$deb" "$root"
tool="$root/usr/bin/lexivor"
answer=$(env -i "$tool" version)
[ "$answer" = 150 ] || fail "the unpacked lexivor version printed '$answer'"
answer=$(env -i "$tool" roman 1999)
[ "$answer" = MCMXCIX ] || fail "the unpacked lexivor roman 1999 printed '$answer'"
found=$(env -i ldd "$tool" | sed -n 's/.*liblexivor\.so\.1 => \([^ ]*\).*/\1/p')
case "$(readlink -f "$found")" in
  "$(readlink -f "$root/$lib")/"*) ;;
  *) fail "the unpacked tool loads liblexivor.so.1 from '$found', not from the package" ;;
esac
[ "$man" = ON ] && { man -l "$root/usr/share/man/man1/lexivor.1" >/dev/null 2>&1 \
  || fail "man -l cannot show the packaged page"; }

# A C program through the package's pkg-config file, which finds its prefix
# from its own folder, and a C++ program through its CMake package.
export PKG_CONFIG_PATH="$root/$lib/pkgconfig"
libdir=$(pkg-config --variable=libdir lexivor)
[ "$(cd "$libdir" && pwd -P)" = "$(cd "$root/$lib" && pwd -P)" ] \
  || fail "pkg-config gives the libdir $libdir, not the package's"
# shellcheck disable=SC2046
cc -std=c99 -Wall -Werror -o "$work/consumer_c" "$src/tests/consumer/consumer.c" \
  $(pkg-config --cflags --libs lexivor)
env -i LD_LIBRARY_PATH="$root/$lib" "$work/consumer_c" || fail "the pkg-config consumer failed"
cmake -S "$src/tests/consumer" -B "$work/cmake" -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
cmake --build "$work/cmake" >/dev/null
grep -q "$root/$lib/liblexivor.so" "$work/cmake/CMakeCache.txt" "$work/cmake/CMakeFiles"/consumer_cpp.dir/link.txt \
  || fail "the CMake consumer did not link the package's library"
env -i LD_LIBRARY_PATH="$root/$lib" "$work/cmake/consumer_cpp" || fail "the CMake consumer failed"

[ "$status" = 0 ] && echo "Debian package $(basename "$deb") checked"
exit $status
