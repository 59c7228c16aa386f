#!/bin/sh
# Every command and every option that the tool's help lists is described in
# the manual page's source, and the page builds with scdoc where it is there.
# Usage: man_page_test.sh LEXIVOR PAGE.scd
set -eu
LEXIVOR=$1 page=$2
. "$(dirname "$0")/help_words.sh"
missing=""
commands=$(lxv_commands)
[ -n "$commands" ] || { echo "no commands read from $LEXIVOR --help"; exit 1; }
for command in $commands; do
  # A command is described where its name starts a line in bold.
  grep -q "^\*$command\*" "$page" || missing="$missing command:$command"
  for option in $(lxv_options "$command"); do
    grep -qe "\*$option\*" "$page" || missing="$missing $command:$option"
  done
done
for status in 0 1 2; do
  grep -q "^\*$status\*$" "$page" || missing="$missing exit-status:$status"
done
if [ -n "$missing" ]; then
  echo "not in $page:$missing"
  exit 1
fi
if command -v scdoc >/dev/null; then
  scdoc < "$page" > /dev/null
fi
echo "the manual page names every command and option: ok"
