# Tokens, reversal, name case and the shift cipher.

# text_show LABEL ANSWER: a row whose answer needs a pipe.
text_show() { printf '  %-44s %s\n' "$1" "$2"; }
echo
echo "Tokens (runs of delimiters separate like one)"
row "tokens 'a,b,,c,' ','" tokens "a,b,,c," ","
row "token 'a, b;c' ', ;' 2" token "a, b;c" ", ;" 2
row "token 'a,b,,c,' ',' 99 (the last)" token "a,b,,c," "," 99
row "token 'a,b,,c,' ',' 0 (the first)" token "a,b,,c," "," 0
echo
echo "Reversal and name case"
row "reverse 'ABCDE'" reverse "ABCDE"
row "name 'john smith'" name "john smith"
row "name 'mcDONALD o'neil-smith'" name "mcDONALD o'neil-smith"
text_show "name 'ab<CR>cd ef'" "$("$LEXIVOR" name "$(printf 'ab\rcd ef')" | sed 's/\r/<CR>/')"
row "name (241 letters)" name "$(printf '%0241d' 0 | tr 0 x)"
echo
echo "Shift cipher (reversed, bytes 0x20-0x79 and 0x80-0xFF shifted by the key)"
row "encrypt 5 'Hello World'" encrypt 5 "Hello World"
text_show "encrypt 5 'Hello World' | decrypt 5 -" "$("$LEXIVOR" encrypt 5 'Hello World' | "$LEXIVOR" decrypt 5 -)"
row "encrypt --hex 1 '41ff42' (cut at a made NUL)" encrypt --hex 1 41ff42
row "encrypt --hex 0 '41' (key taken as 1)" encrypt --hex 0 41
row "decrypt 1 'zy' ('z' is never shifted)" decrypt 1 zy
