#!/bin/sh
# Installs the Debian packages of cmake/debian-packages.txt that are missing.
# Quick when everything is in place: it asks dpkg first and calls apt-get only
# for what is not installed.
set -eu
here=$(dirname "$0")
list="$here/../cmake/debian-packages.txt"
missing=""
need_i386=no
for pkg in $(grep -v '^#' "$list"); do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  case "$status" in
    *" installed") ;;
    *) missing="$missing $pkg"
       case "$pkg" in *:i386) need_i386=yes ;; esac ;;
  esac
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" != 0 ]; then
  echo "install-deps: missing packages:$missing" >&2
  echo "install-deps: run 'make deps' as root, or install them with apt-get" >&2
  exit 1
fi
if [ "$need_i386" = yes ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
echo "install-deps: installing$missing"
apt-get update -qq
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
