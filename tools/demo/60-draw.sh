# Styled text (SUPERPRINT) and the justified line (JUSTIFYLINE), drawn into
# demo.png; the operations of one call are shown as the tracing surface
# records them.
echo
echo "Styled text: the operations of one SUPERPRINT call, in order"
"$LEXIVOR" draw "Hi" --3d raised --color BrightRed --shadow DarkGray --trace | sed 's/^/  /'
echo
echo "Justified line: JUSTIFYLINE fills 300 pixels"
"$LEXIVOR" justify "The quick brown fox" --width 300 --trace | sed 's/^/  /'

png=${DEMO_PNG:-demo.png}
bg='#D4D0C8'
"$LEXIVOR" draw " " --canvas 960x600 --background "$bg" --3d plain -o "$png"
# The drawing's texts are written here in code page 1252 (the dashes, dots
# and degree signs), so they go to the tool as bytes, whatever the locale.
on() { "$LEXIVOR" "$@" --encoding bytes --onto "$png" -o "$png"; }
# width_of TEXT FACE STYLE SIZE: the width in pixels of the text in the font
# SUPERPRINT makes for it, as JUSTIFYLINE measures it in that font first.
# The words of a row are laid out by it, an even gap after each.
width_of() {
  "$LEXIVOR" justify "$1" --font "$2" --style "$3" --size "$4" --width 1 --trace |
    sed -n '1s/.*) = \([0-9]*\) x .*/\1/p'
}

# Title
on draw "LEXIVOR draws text" --font "Times New Roman" --style bolditalic --size 30 \
  --3d raised --color '#1F3A5F' --shadow BrightWhite --align center --at 480,14

# The three 3-D effects
on draw "Styles" --font Arial --style bold --size 11 --color '#5A5A5A' --3d plain --at 40,90
x=40
for row in "Sunken sunken #6E6E6E" "Raised raised #2E5E9E" "Plain plain #1E1E1E"; do
  set -- $row
  on draw "$1" --font Arial --style bold --size 30 --3d "$2" --color "$3" \
    --shadow BrightWhite --at $x,112
  x=$((x + $(width_of "$1" Arial bold 30) + 28))
done

# Each weight and slant
x=40
for style in plain bold italic bolditalic; do
  on draw "$style" --font "Times New Roman" --style $style --size 18 --3d plain \
    --color '#202020' --at $x,175
  x=$((x + $(width_of "$style" "Times New Roman" $style 18) + 28))
done
x=40
for face in Arial "Times New Roman" "Courier New"; do
  on draw "$face" --font "$face" --size 14 --3d plain --color '#7A2E2E' --at $x,212
  x=$((x + $(width_of "$face" "$face" plain 14) + 28))
done

# Three alignments around one marked point: a guide through it, a dot on it
px=240
on draw "$(printf '\227\227\227\227\227\227\227')" --font Arial --size 12 \
  --rotation 90 --align center --3d plain --color '#A8A49C' --at $((px - 9)),312
for row in "left 262" "center 300" "right 338"; do
  set -- $row
  on draw "aligned $1" --font Arial --size 16 --align "$1" --3d plain --color '#1E1E1E' \
    --at $px,$2
  on draw "$(printf '\225')" --font Arial --size 16 --align center --3d plain \
    --color BrightRed --at $px,$(($2 - 11))
done

# A fan of rotations round one point: each label's middle line goes through
# it (the reference point is the top of the text, so it is moved up the
# text's half height, across the turned baseline)
cx=730 cy=245
i=0
for angle in 0 30 60 90 120 150 180 210 240 270 300 330; do
  case $((i % 4)) in 0) c='#B03A2E' ;; 1) c='#1F618D' ;; 2) c='#117A65' ;; 3) c='#7D3C98' ;; esac
  at=$(awk -v a="$angle" -v x=$cx -v y=$cy 'BEGIN {
    r = a * 3.14159265 / 180; printf "%d,%d", x - 10 * sin(r) + 0.5, y - 10 * cos(r) + 0.5 }')
  on draw "$(printf '     \267   \267   \267')" --font Arial --style bold --size 14 \
    --rotation $angle --3d plain --color '#A8A49C' --at "$at"
  on draw "$(printf '                %s\260' $angle)" --font Arial --style bold --size 14 \
    --rotation $angle --3d plain --color "$c" --at "$at"
  i=$((i + 1))
done
on draw "$(printf '\225')" --font Arial --size 20 --align center --3d plain \
  --color '#1E1E1E' --at $cx,$((cy - 15))
on draw "rotations" --font Arial --style bold --size 11 --color '#5A5A5A' --3d plain \
  --align center --at $cx,378

# A justified paragraph: every line but the last fills the width
on draw "Justified" --font Arial --style bold --size 11 --color '#5A5A5A' --3d plain --at 40,430
printf '%s\n' \
  "The justified line measures its text in the font selected into the device context, works out" \
  "how much width is missing, and spreads it over the blanks and tabs of the line, the first ones" \
  "taking one pixel more, so that every line of a paragraph ends at the same right margin as its" \
  | on justify - --font "Times New Roman" --size 16 --width 880 --color '#202020' --at 40,452
on draw "neighbours; only the last line is drawn as it is." --font "Times New Roman" \
  --size 16 --3d plain --color '#202020' --at 40,$((452 + 3 * 24))

on draw "sized for 96 dots per inch" --font Arial --style italic --size 9 --3d plain \
  --color '#6E6E6E' --align right --at 930,572
echo
echo "  demo.png: 3-D effects, weights, alignments, rotations, a justified paragraph"
