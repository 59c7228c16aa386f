#!/bin/sh
# Links a C program against the package's LEXIVOR.lib as Microsoft's tools
# do (clang for the MSVC target, lld-link with its defaults) and runs it
# under Wine beside the package's DLL.
#   msvc_link_test.sh ARCH PACKAGE INCLUDE WORK CLANG LLD_LINK   (ARCH: x86 or x64)
set -eu
arch=$1 package=$2 include=$3 work=$4 clang=$5 lld_link=$6
here=$(dirname "$0")
case $arch in
  x86) target=i686-pc-windows-msvc machine=x86 ;;
  x64) target=x86_64-pc-windows-msvc machine=x64 ;;
  *) echo "msvc_link_test.sh: no architecture '$arch'" >&2; exit 2 ;;
esac
rm -rf "$work" && mkdir -p "$work"
"$clang" --target="$target" -ffreestanding -O1 -I"$include" -c "$here/msvc_caller.c" -o "$work/caller.obj"
"$lld_link" /nologo /machine:"$machine" /entry:start /subsystem:console /nodefaultlib \
  /out:"$work/caller.exe" "$work/caller.obj" "$package/$arch/LEXIVOR.lib"
cp "$package/$arch/LEXIVOR.DLL" "$work/"
status=0
(cd "$work" && wine ./caller.exe) || status=$?
rm -rf "$work"
if [ "$status" -ne 0 ]; then
  echo "the program linked against $arch/LEXIVOR.lib failed at check $status" >&2
  exit 1
fi
echo "msvc link test passed"
