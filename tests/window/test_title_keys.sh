#!/usr/bin/env bash
# The title names its keys in a line under the logo, in the run's language: in a 640 x 480 window and sharp and
# widescreen on a 16:9 screen, centred over the middle 4:3 and set at the picture's scale; title-keys = no in the
# settings file takes it away and changes nothing else of the picture.
SCREEN_SIZE=1280x720
source "$(dirname "$0")/lib.sh"

settings() {
  mkdir -p "$XDG_CONFIG_HOME/shoals"
  printf '%s\n' "$@" >"$XDG_CONFIG_HOME/shoals/shoals.ini"
}

# The title for 160 steps in a language (a replay plays in the language its file names); step 150's picture.
title() { # name language options...
  local name=$1 language=$2
  shift 2
  { echo "shoals-replay 1"; echo "seed 7"; echo "lang $language"; for _ in $(seq 1 160); do echo frame; done; } \
    >"$WORK/title-$language.replay"
  "$SHOALS" --data "$WORK" --no-error-box "$@" --replay "$WORK/title-$language.replay" \
    --screenshot "150:$SHOTS/$name.png" >/dev/null 2>"$WORK/stderr" || fail "$name: $(cat "$WORK/stderr")"
  [ -s "$SHOTS/$name.png" ] || fail "no picture $name"
}

# The box around the line's letters (pixels brighter than the black of the title) within a band of rows:
# "left top right bottom", or "none".
letters_box() { # file top bottom
  convert "$1" -crop "x$(($3 - $2))+0+$2" +repage -depth 8 txt:- | python3 -c '
import re, sys
top = int(sys.argv[1])
xs, ys = [], []
for line in sys.stdin:
    m = re.match(r"(\d+),(\d+): \((\d+),(\d+),(\d+)", line)
    if m and min(int(m.group(3)), int(m.group(4)), int(m.group(5))) > 60:
        xs.append(int(m.group(1))); ys.append(int(m.group(2)) + top)
print(f"{min(xs)} {min(ys)} {max(xs)} {max(ys)}" if xs else "none")
' "$2"
}

# Pixels that differ between two pictures outside a band of rows.
differs_outside() { # first second top bottom
  convert "$1" -fill black -draw "rectangle 0,$3 10000,$4" "$WORK/first.png"
  convert "$2" -fill black -draw "rectangle 0,$3 10000,$4" "$WORK/second.png"
  compare -metric AE "$WORK/first.png" "$WORK/second.png" null: 2>&1 || true
}

title en-640x480 en --windowed
title ru-640x480 ru --windowed
title en-sharp-wide en --desktop-fullscreen --sharp --widescreen
title ru-sharp-wide ru --desktop-fullscreen --sharp --widescreen
settings "title-keys = no"
title none-640x480 en --windowed
title none-sharp-wide en --desktop-fullscreen --sharp --widescreen

# The rows between the logo's lower edge (0.45 of the height) and the band's highest wave (0.49).
declare -A line_height
for shape in 640x480:480 sharp-wide:720; do
  name=${shape%%:*}
  height=${shape#*:}
  top=$((height * 455 / 1000))
  bottom=$((height * 490 / 1000))
  width=$(identify -format %w "$SHOTS/en-$name.png")
  for language in en ru; do
    read -r left up right down <<<"$(letters_box "$SHOTS/$language-$name.png" "$top" "$bottom")"
    [ "$left" != none ] || fail "$language-$name: no line under the logo"
    echo "$language-$name: the line's letters from $left,$up to $right,$down"
    centre=$(((left + right) / 2))
    [ $((centre - width / 2)) -ge -3 ] && [ $((centre - width / 2)) -le 3 ] ||
      fail "$language-$name: the line is not centred ($left..$right in $width)"
    # Within the middle 4:3, and as tall as the HUD's letters at the picture's scale.
    [ "$left" -ge $(((width - height * 4 / 3) / 2)) ] || fail "$language-$name: the line reaches beyond the middle"
    eval "${language}_height=$((down - up))"
    [ "$(differs_outside "$SHOTS/$language-$name.png" "$SHOTS/none-$name.png" "$top" "$bottom")" = 0 ] ||
      fail "$language-$name: the line changed more of the title than its rows"
  done
  [ "$(letters_box "$SHOTS/none-$name.png" "$top" "$bottom")" = none ] || fail "none-$name: title-keys = no shows a line"
  [ "$(compare -metric AE "$SHOTS/en-$name.png" "$SHOTS/ru-$name.png" null: 2>&1 || true)" != 0 ] ||
    fail "$name: the same line in English and in Russian"
  line_height[$name]=$en_height
done
echo "the line's letters: ${line_height[640x480]} pixels high in 640 x 480, ${line_height[sharp-wide]} sharp"
[ $((line_height[sharp-wide] * 10)) -ge $((line_height[640x480] * 13)) ] ||
  fail "the sharp line is not set larger (${line_height[sharp-wide]} against ${line_height[640x480]})"
pass
