# Colour names and key state.
echo
echo "Colour names (0x00BBGGRR and #RRGGBB; unknown names give black)"
row "color BrightRed" color BrightRed
row "color blue" color blue
row "color DarkGray" color DarkGray
row "color Yellow" color Yellow
row "color ActiveCaption" color ActiveCaption
row "color ' Red'" color " Red"
echo
echo "Key state (-1 on or held, 0 off; other names answer for ScrollLock)"
row "key CapsLock --verbose" key CapsLock --verbose
row "key NumLock" key NumLock
row "key Lshift" key Lshift
row "key Shift" key Shift
