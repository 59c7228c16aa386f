#!/bin/sh
# The extension in the real sqlite3 shell: loaded with .load, a few answers,
# NULL, UTF-8 text, and the errors the shell reports.
# Usage: shell_test.sh SQLITE3 EXTENSION (the extension's path without .so)
set -u
shell=$1 extension=$2
failed=0

# The output must be EXPECTED, or for an error contain it.
check() { # check SQL EXPECTED
  got=$("$shell" -batch :memory: ".load $extension" "$1" 2>&1)
  case $got in
  "$2") ;;
  *rror*"$2"*) ;;
  *)
    printf 'FAIL: %s\n  expected: %s\n  got:      %s\n' "$1" "$2" "$got"
    failed=1 ;;
  esac
}

check "select lexivor_amount_in_words('1234.56');" "One Thousand Two Hundred Thirty-Four and 56/100"
check "select lexivor_amount_in_words(1234.56);" "One Thousand Two Hundred Thirty-Four and 56/100"
check "select lexivor_amount_in_words(20);" "Twenty and 00/100"
check "select lexivor_reverse('café');" "éfac"
check "select lexivor_fullname('C:\\DIR\\NAME.EXT') || '|' || lexivor_drive('x');" "NAME.EXT|Missing Drive"
check "select lexivor_count_words('  a  b  ') || ',' || lexivor_count_breaks('  a  b  ');" "2,6"
check "select lexivor_roman(1994) || ' ' || 21 || lexivor_ordinal(21);" "MCMXCIV 21st"
check "select lexivor_token('a,b,,c,', ',', 3);" "c"
check "select lexivor_to_name('john smith');" "John Smith"
check "select lexivor_decrypt(lexivor_encrypt('Hello', 5), 5);" "Hello"
check "select quote(lexivor_reverse(null));" "NULL"
check "select number, offset, token from lexivor_tokens('a,b,,café,', ',');" "1|0|a
2|2|b
3|5|café"
check "create table t(x real, w as (lexivor_amount_in_words(x)));
create index tw on t(lexivor_amount_in_words(x));
insert into t(x) values (5), (0.5);
select w from t order by x;" "Zero and 50/100
Five and 00/100"
check "select lexivor_reverse('中');" \
  "lexivor_reverse: U+4E2D (中) is not in the Windows character set (code page 1252)"
check "select lexivor_reverse();" \
  "wrong number of arguments to function lexivor_reverse()"
exit $failed
