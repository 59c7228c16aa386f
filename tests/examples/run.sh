#!/bin/sh
# Builds and runs the programs of examples/ against an installed library, as
# their users would.
#   run.sh stage BUILD STAGE         installs the build into STAGE
#   run.sh c|cpp|shell STAGE EXAMPLES WORK
#                                    builds and runs one example, compares
#                                    its output with the one expected here
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mode=$1
if [ "$mode" = stage ]; then
  . "$here/../consumer/stage.sh"
  rm -rf "$3"
  lxv_stage "$2" "$3" "$3.manifest"
  exit 0
fi
stage=$2 examples=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
libdir=$(dirname "$(find "$stage" -name 'liblexivor.so.1' | head -n 1)")

# same NAME EXPECTED ACTUAL
same() {
  if ! diff -u "$2" "$3"; then
    echo "the $1 example printed what is above instead of what is expected"
    exit 1
  fi
}

case $mode in
  c)
    export PKG_CONFIG_PATH="$libdir/pkgconfig"
    # shellcheck disable=SC2046
    cc -std=c99 -Wall -Wextra -Werror -o "$work/paths" "$examples/c/paths.c" \
      $(pkg-config --cflags --libs lexivor)
    LD_LIBRARY_PATH="$libdir" "$work/paths" 'C:\DOS\EDIT.COM' 'notes for you.txt' > "$work/out"
    same c "$here/paths.expected" "$work/out"
    ;;
  cpp)
    cmake -S "$examples/cpp" -B "$work/build" -DCMAKE_PREFIX_PATH="$stage" \
      -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" >/dev/null
    cmake --build "$work/build" >/dev/null
    "$work/build/cheque" 21 2026 1234.56 0.5 > "$work/out"
    same cpp "$here/cheque.expected" "$work/out"
    ;;
  shell)
    # The installed tool, found on the PATH as after an install.
    PATH="$stage/bin:$PATH" sh "$examples/shell/cheques.sh" "$examples/shell/payments.csv" 2 \
      > "$work/out"
    same shell "$here/cheques.expected" "$work/out"
    ;;
  *)
    echo "run.sh: unknown mode $mode" >&2
    exit 2
    ;;
esac
echo "the $mode example built and ran against the installed library: ok"
