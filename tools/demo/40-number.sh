# Ordinal suffixes, Roman numerals and amounts in words.
echo
echo "Ordinal suffixes (the last two digits decide)"
row "ordinal --with-number 1" ordinal --with-number 1
row "ordinal --with-number 12" ordinal --with-number 12
row "ordinal --with-number 23" ordinal --with-number 23
row "ordinal --with-number 111" ordinal --with-number 111
row "ordinal --with-number 1021" ordinal --with-number 1021
row "ordinal --with-number -22" ordinal --with-number -22
echo
echo "Roman numerals (repeated M above 3999, nothing for 0 and below)"
row "roman 1994" roman 1994
row "roman 3999" roman 3999
row "roman 4999" roman 4999
row "roman 0" roman 0
echo
echo "Amounts in words, as on a cheque"
row "amount 1234.56" amount 1234.56
row "amount 1000005" amount 1000005
row "amount 0.125 (half a cent goes up)" amount 0.125
row "amount 5.999 (the cents carry)" amount 5.999
row "amount '1,234.56' (reading stops at ,)" amount 1,234.56
row "amount -1" amount -1
