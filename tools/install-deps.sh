#!/bin/sh
# Installs the Debian packages that the given purposes need and that are
# missing. Each purpose is a list in cmake/packages/ (build.txt: the library
# and the tool; tests.txt, windows.txt, llvm.txt, web.txt, fuzz.txt,
# bench.txt, lint.txt, package.txt); `all` is every list. Quick when everything is in place: it
# asks dpkg first and calls apt-get, as root, only for what is not installed.
#   sh tools/install-deps.sh [--list] [PURPOSE...]   (default: build)
# --list prints the packages of the purposes, one a line, and installs nothing.
set -eu
lists="$(dirname "$0")/../cmake/packages"
usage() {
  echo "usage: install-deps.sh [--list] [PURPOSE...]; purposes: all$(
    for f in "$lists"/*.txt; do printf ' %s' "$(basename "$f" .txt)"; done)" >&2
  exit 2
}
list_only=no
if [ "${1:-}" = --list ]; then
  list_only=yes
  shift
fi
[ $# -gt 0 ] || set -- build
files=""
for purpose in "$@"; do
  case "$purpose" in
    all) files="$files $lists/*.txt" ;;
    -*|*/*|"") echo "install-deps: '$purpose' is not a purpose" >&2; usage ;;
    *) [ -f "$lists/$purpose.txt" ] || { echo "install-deps: no purpose '$purpose'" >&2; usage; }
       files="$files $lists/$purpose.txt" ;;
  esac
done
# shellcheck disable=SC2086
packages=$(cat $files | sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' | sort -u)
if [ "$list_only" = yes ]; then
  printf '%s\n' "$packages"
  exit 0
fi

missing=""
need_i386=no
# The names that installed packages provide (another build of Node provides
# npm, say); such a name counts as installed, for apt-get would replace the
# package that provides it.
provided=$(dpkg-query -W -f='${db:Status-Abbrev} ${Provides}\n' 2>/dev/null |
  sed -n 's/^ii *//p' | tr ',' '\n' | sed -e 's/(.*//' -e 's/[[:space:]]//g' -e '/^$/d' | sort -u)
for pkg in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  case "$status" in
    *" installed") ;;
    *) if printf '%s\n' "$provided" | grep -qxF "$pkg"; then continue; fi
       missing="$missing $pkg"
       case "$pkg" in *:i386) need_i386=yes ;; esac ;;
  esac
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" != 0 ]; then
  echo "install-deps: missing packages:$missing" >&2
  echo "install-deps: run 'sh tools/install-deps.sh $*' as root, or install them with apt-get" >&2
  exit 1
fi
if [ "$need_i386" = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
echo "install-deps: installing$missing"
apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
