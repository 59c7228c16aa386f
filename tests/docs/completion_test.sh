#!/bin/bash
# The bash completion offers every command the tool's help lists, after a
# command every option of that command's help, and the tool's own colour
# names, key names and commands where one is taken.
# Usage: completion_test.sh LEXIVOR COMPLETION_SCRIPT
set -eu
LEXIVOR=$1
. "$(dirname "$0")/help_words.sh"
. "$2"

# complete WORD...: what completing the last word offers, one a line.
complete_words() {
  COMP_WORDS=("$LEXIVOR" "$@")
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
# The names, in any case, as the tool lists them.
colors=$("$LEXIVOR" colors --names)
keys=$("$LEXIVOR" keys --names)
[[ $(wc -l <<<"$colors") -gt 20 && $(wc -l <<<"$keys") -eq 7 ]] ||
  { echo "colors --names or keys --names lists too little"; failed=1; }
# shellcheck disable=SC2086
expect "lexivor color " "$(complete_words color "")" $colors
expect "lexivor color brightr" "$(complete_words color brightr)" BrightRed
[[ $(complete_words color brightr) == BrightRed ]] || { echo "'color brightr' offers more"; failed=1; }
expect "lexivor draw x --color Bright" "$(complete_words draw x --color Bright)" BrightRed BrightBlue
expect "lexivor justify x --background dark" "$(complete_words justify x --background dark)" DarkGray
expect "lexivor draw x --shadow " "$(complete_words draw x --shadow "")" Black
# shellcheck disable=SC2086
expect "lexivor key " "$(complete_words key "")" $keys
expect "lexivor key -v caps" "$(complete_words key -v caps)" CapsLock
[[ -z $(complete_words key CapsLock "") ]] || { echo "'key CapsLock ' offers a second name"; failed=1; }
expect "lexivor help ju" "$(complete_words help ju)" justify
exit $failed
