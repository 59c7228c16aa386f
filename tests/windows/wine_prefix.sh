#!/bin/sh
# Makes (once) and starts the private Wine prefix of a build directory, for
# the Windows tests: Usage: wine_prefix.sh up|down  (WINEPREFIX must be set).
# "up" creates a 64-bit prefix (it runs the 32-bit and the 64-bit DLL) with
# Wine's own fonts and "Arial", "Times New Roman" and "Courier New" mapped
# to the Liberation faces, then starts a persistent wineserver and Wine's
# background services with every standard stream detached, so that nothing
# of Wine holds the test runner's pipes. "down" stops that server and removes
# the folder that it kept its socket in under TMPDIR (the build's own, for
# the tests: Wine's server leaves it behind).
set -eu
: "${WINEPREFIX:?WINEPREFIX must name the private prefix}"
export WINEPREFIX
if [ -n "${TMPDIR:-}" ]; then
  mkdir -p "$TMPDIR"
fi
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
unset DISPLAY || true

case "${1:-up}" in
down)
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
  # The server's folder is named by the prefix's device and inode.
  if [ -d "$WINEPREFIX" ]; then
    server=$(printf 'server-%s-%x' "$(stat -c %D "$WINEPREFIX")" "$(stat -c %i "$WINEPREFIX")")
    for dir in "${TMPDIR:-/tmp}"/wine-*/"$server"; do
      [ -d "$dir" ] || continue
      rm -rf "$dir"
      rmdir "${dir%/*}" 2>/dev/null || true
    done
  fi
  echo "wine prefix stopped: $WINEPREFIX"
  exit 0 ;;
up) ;;
*) echo "usage: wine_prefix.sh up|down" >&2; exit 2 ;;
esac

# A half-made prefix (interrupted earlier) is made again from scratch.
if [ ! -f "$WINEPREFIX/.lexivor-ready" ]; then
  wineserver -k </dev/null >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  # wineboot before any wineserver touches the directory.
  WINEARCH=win64 wineboot -i </dev/null >/dev/null 2>&1
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$fonts/" 2>/dev/null || true
  for pair in "Arial=Liberation Sans" "Times New Roman=Liberation Serif" \
              "Courier New=Liberation Mono"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" \
      /d "${pair#*=}" /f </dev/null >/dev/null 2>&1
  done
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1 || true
  touch "$WINEPREFIX/.lexivor-ready"
fi
# A persistent server (fails harmlessly when one runs already), then the
# services, started here outside the runner's pipes.
wineserver -p </dev/null >/dev/null 2>&1 || true
wine cmd /c exit 0 </dev/null >/dev/null 2>&1
echo "wine prefix ready: $WINEPREFIX"
