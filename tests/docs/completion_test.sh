#!/bin/bash
# The bash completion offers every command the tool's help lists, and after a
# command every option of that command's help.
# Usage: completion_test.sh LEXIVOR COMPLETION_SCRIPT
set -eu
LEXIVOR=$1
. "$(dirname "$0")/help_words.sh"
. "$2"

# complete WORD...: what completing the last word offers, one a line.
complete_words() {
  COMP_WORDS=(lexivor "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _lexivor
  printf '%s\n' "${COMPREPLY[@]}"
}

failed=0
expect() { # expect WHAT OFFERED WANTED...
  local what=$1 offered=$2 word
  shift 2
  for word in "$@"; do
    if ! grep -qxF -- "$word" <<<"$offered"; then
      echo "completing '$what' does not offer $word (offers: $(tr '\n' ' ' <<<"$offered"))"
      failed=1
    fi
  done
}

expect "lexivor wo" "$(complete_words wo)" words
[[ $(complete_words wo) == words ]] || { echo "'lexivor wo' offers more than words"; failed=1; }
commands=$(lxv_commands)
[[ -n $commands ]] || { echo "no commands read from $LEXIVOR --help"; exit 1; }
# shellcheck disable=SC2086
expect "lexivor " "$(complete_words "")" $commands
for command in $commands; do
  # shellcheck disable=SC2046
  expect "lexivor $command -" "$(complete_words "$command" -)" $(lxv_options "$command")
done
expect "lexivor draw --3d " "$(complete_words draw --3d "")" sunken raised plain
expect "lexivor justify --style b" "$(complete_words justify --style b)" bold bolditalic
expect "lexivor --help-all draw --a" "$(complete_words --help-all draw --a)" --align --at
exit $failed
