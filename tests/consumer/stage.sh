# shellcheck shell=sh
# lxv_stage BUILD PREFIX MANIFEST: installs the build into PREFIX and leaves
# the list of what it installed in MANIFEST. An install writes its list to
# BUILD/install_manifest.txt, where `make uninstall` reads what `make install`
# put in place; the list found there before is put back.
lxv_stage() {
  _manifest="$1/install_manifest.txt"
  _saved="$3.saved"
  rm -f "$_saved"
  if [ -f "$_manifest" ]; then cp -p "$_manifest" "$_saved"; fi
  _status=0
  cmake --install "$1" --prefix "$2" >/dev/null || _status=$?
  if [ -f "$_manifest" ]; then mv "$_manifest" "$3"; fi
  if [ -f "$_saved" ]; then mv "$_saved" "$_manifest"; fi
  return $_status
}
