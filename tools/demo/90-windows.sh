# The Windows DLLs: where they are, and one call through Wine.
echo
echo "Windows (LEXIVOR.DLL, cross-built with MinGW-w64)"
windows_found=no
for arch in win32 win64; do
  dll="$build/$arch/bin/LEXIVOR.DLL"
  if [ -f "$dll" ]; then
    windows_found=yes
    printf '  %-44s %s\n' "$arch DLL" "$dll"
    printf '  %-44s %s\n' "$arch import library" "$build/$arch/src/liblexivor.dll.a"
  fi
done
if [ "$windows_found" = no ]; then
  echo "  not built (MinGW-w64 is not installed)"
elif ! command -v wine >/dev/null 2>&1; then
  echo "  Wine is not installed: no Windows call shown"
else
  printf '  %-44s %s\n' "Visual Basic declarations" "import/LEXIVOR.bas"
  printf '  %-44s %s\n' "Visual Basic wrappers, samples" "import/LexivorWrappers.bas, import/samples/"
  printf '  %-44s %s\n' "Windows package (make windows-package)" "$build/lexivor-windows-<version>.zip, docs/VB.md"
  WINEPREFIX="$(cd "$build" && pwd)/wineprefix"
  TMPDIR="$(cd "$build" && pwd)/wine-tmp"
  export WINEPREFIX TMPDIR WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
  [ -f "$WINEPREFIX/.lexivor-ready" ] || echo "  (making the Wine prefix once, about 10 s)"
  sh "$here/../tests/windows/wine_prefix.sh" up >/dev/null
  for arch in win32 win64; do
    dir="$build/$arch/bin"
    [ -f "$dir/lexivor_call.exe" ] || continue
    answer=$(cd "$dir" && wine lexivor_call.exe COUNTWORDS "The quick  brown fox" </dev/null \
             2>/dev/null | tr -d '\r')
    printf '  %-44s %s\n' "wine $arch/bin/lexivor_call.exe COUNTWORDS" "$answer"
  done
  sh "$here/../tests/windows/wine_prefix.sh" down >/dev/null
fi
