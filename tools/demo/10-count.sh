# Word and break counting.
echo
echo "Words and breaks (the line ends at a carriage return)"
row "words 'The quick  brown fox'" words "The quick  brown fox"
row "breaks 'The quick  brown fox'" breaks "The quick  brown fox"
row "words '  leading and trailing  '" words "  leading and trailing  "
row "words 'one,two;three'" words "one,two;three"
row "words 'first line<CR>second line'" words "$(printf 'first line\rsecond line')"
