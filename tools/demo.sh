#!/bin/sh
# Shows every function of the library through the lexivor tool: sample
# inputs and their answers. Usage: demo.sh BUILD_DIR
set -eu
build=${1:-build}
LEXIVOR="$build/tools/lexivor/lexivor"
export LEXIVOR
here=$(dirname "$0")

# row LABEL COMMAND...: one line of the showcase, the answer beside the call.
row() {
  label=$1; shift
  answer=$("$LEXIVOR" "$@" | tr '\n' ' ')
  printf '  %-44s %s\n' "$label" "$answer"
}

echo "LEXIVOR $("$LEXIVOR" version | sed 's/\(.\)\(..\)$/\1.\2/')"
for part in "$here"/demo/*.sh; do
  . "$part"
done
echo
echo "The tool is $LEXIVOR; to run the README's lexivor lines as they are:"
echo "  export PATH=\"$(cd "$(dirname "$LEXIVOR")" && pwd):\$PATH\""
