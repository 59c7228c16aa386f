# shellcheck shell=sh
# Reads the tool's own help: lxv_commands prints the name of every command
# that `lexivor --help` lists, lxv_options CMD every option that
# `lexivor CMD --help` lists (-o,--output as two), one a line.
# Sourced by the manual page and completion tests; $LEXIVOR names the tool.
lxv_commands() {
  "$LEXIVOR" --help | sed -n '/^Commands:/,$p' | sed -n 's/^  \([a-z][a-z0-9-]*\)  .*/\1/p'
}
lxv_options() {
  "$LEXIVOR" "$1" --help | sed -n 's/^  \(-[^ ]*\).*/\1/p' | tr ',' '\n'
}
