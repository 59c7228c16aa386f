#!/bin/sh
# Adds to a CSV file a last column with one of its columns, an amount, in
# words as on a cheque: the column is cut out, worded by one lexivor process
# reading it line by line, and pasted back beside its rows.
# Usage: cheques.sh FILE.csv COLUMN   (the first line of FILE.csv is its header)
set -eu
csv=$1 column=$2
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
tail -n +2 "$csv" > "$rows"
printf '%s,%s\n' "$(head -n 1 "$csv")" "in words"
cut -d, -f "$column" "$rows" | lexivor amount - | paste -d, "$rows" -
