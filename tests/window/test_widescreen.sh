#!/usr/bin/env bash
# --widescreen on a 1280 x 720 screen: in the desktop full screen, scaled (an 853 x 480 picture) and sharp (the
# whole 1280 x 720), and in a 16:9 window (854 x 480) the picture fills the screen or the window, sea to its left
# and right edges with no black bar; its middle 4:3 is the picture the game draws without the option, a few
# pixels on polygon edges apart; the HUD's strip spans the width, and the title's pictures and the game-over
# panels stay over the middle.
# A window narrower than 4:3 (480 x 640) shows the same picture in its middle, more sea above and below.
SCREEN_SIZE=1280x720
source "$(dirname "$0")/lib.sh"
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)
REPLAY=$FIXTURES/desktop_still.replay
rm -f "$SHOTS"/*.png

PLAY=105 # a step of play: the boat among the islands, the sea in front of the camera as wide as the view
OVER=650 # the game-over screen, standing still

# Plays the replay until the game has saved the pictures of these steps, then ends it as closing the window does.
run_to() { # name last-step [--resize WxH] options...: saves $SHOTS/NAME-STEP.png for PLAY and, if last, OVER
  local name=$1 last=$2 size=
  shift 2
  if [ "$1" = --resize ]; then size=$2; shift 2; fi
  local shots=(--screenshot "$PLAY:$SHOTS/$name-$PLAY.png")
  [ "$last" = "$OVER" ] && shots+=(--screenshot "$OVER:$SHOTS/$name-$OVER.png")
  start_game --replay "$REPLAY" "${shots[@]}" "$@"
  # A window of the test's own shape, well before the first picture saved; the game takes the new size at its
  # next picture.
  if [ -n "$size" ]; then
    local window
    window=$(xdotool search --name '^Shoals$' | head -1)
    xdotool windowsize "$window" "${size%x*}" "${size#*x}"
  fi
  wait_file "$SHOTS/$name-$last.png" 120
  [ "$name" = scaled ] || [ "$name" = sharp ] && screen_of "$name" # the screen, while the game still shows it
  kill -TERM "$GAME_PID"
  wait_exit 30
  [ "$EXIT_CODE" = 0 ] || fail "the $name run did not end cleanly ($EXIT_CODE)"
}

# The screen once it shows the game-over picture the game saved (the X server shows frames some time after the
# game presents them): it stands still, so two shots alike are it.
screen_of() { # name
  shot "$1-screen"
  for _ in $(seq 1 40); do
    sleep 0.5
    shot "$1-screen-again"
    [ "$(compare -metric AE "$SHOTS/$1-screen.png" "$SHOTS/$1-screen-again.png" null: 2>&1 || true)" = 0 ] && break
    mv "$SHOTS/$1-screen-again.png" "$SHOTS/$1-screen.png"
  done
  rm -f "$SHOTS/$1-screen-again.png"
}

size_of() { identify -format %wx%h "$1"; }

# How many pixels of the middle of the widescreen picture differ from the picture drawn without the option, by more
# than a step of rounding in a colour (by anything at all with a fuzz of 0).
middle_differs() { # wide crop-geometry reference reference-crop [fuzz]
  convert "$1" -crop "$2" +repage "$WORK/middle.png"
  convert "$3" -crop "$4" +repage "$WORK/reference.png"
  compare -metric AE -fuzz "${5:-2%}" "$WORK/middle.png" "$WORK/reference.png" null: 2>&1 || true
}

# Sea at a picture's left and right edges, in the rows below the sea's far edge: no black bar.
sea_to_the_edges() { # file top height width what
  local left right
  left=$(count_pixels "$1" 0 "$2" 8 "$3" sea)
  right=$(count_pixels "$1" $(($4 - 8)) "$2" 8 "$3" sea)
  echo "$5: sea pixels in the 8 columns at the left $left, at the right $right (of $((8 * $3)))"
  [ "$left" -ge $((8 * $3 / 2)) ] && [ "$right" -ge $((8 * $3 / 2)) ] || fail "$5: no sea at an edge (a black bar?)"
}

# A green row of the strip's edge (the design's y 36..40) from near the left to near the right edge.
strip_spans() { # file y width what
  read -r r g b <<<"$(region_rgb "$1" 2 "$2" $(($3 - 20)) 1)"
  echo "$4: the strip's edge, mean rgb $r $g $b"
  [ "$g" -ge 120 ] && [ "$r" -le 60 ] && [ "$b" -le 60 ] || fail "$4: the strip does not span the width"
  [ "$(count_pixels "$1" $(($3 - 35)) "$2" 20 1 green)" = 20 ] || fail "$4: the strip stops short of the right"
}

# The projections differ in their numbers (a wider frustum, the same view in the middle), so the vertices land
# on the same places to within single-precision rounding: a pixel whose centre lies on a polygon's edge may fall
# to the other side. A few dozen of some 280,000 pixels do, a handful by more than a step of colour; a view off by
# a column would differ in tens of thousands. Pictures without polygons (the game-over screen) must be the same.
# The first and last column of a region that hold a pixel of this class: white (the HUD's texts) or green.
columns_of() { # file x y w h white|green
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- | python3 -c '
import sys
width, x0, kind = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
data = sys.stdin.buffer.read()
def white(r, g, b): return min(r, g, b) > 200
def green(r, g, b): return g > 120 and r < 60 and b < 60
test = white if kind == "white" else green
cols = [i % width for i in range(len(data) // 3) if test(data[3 * i], data[3 * i + 1], data[3 * i + 2])]
print(x0 + min(cols), x0 + max(cols)) if cols else print("none none")
' "$4" "$2" "$6"
}

# The HUD of the widescreen picture against the one without the option (both at the same scale): the score's
# text as far from the left edge, the level's as far from the middle 4:3's left edge, the time's text and the life
# gauge as far from the right edge.
hud_kept_in_place() { # wide width middle-x reference reference-width scale-percent what
  local wide=$1 width=$2 x=$3 ref=$4 refwidth=$5 s=$6 what=$7 a b c d
  local top=$((s / 100)) high=$((s * 30 / 100))
  read -r a b <<<"$(columns_of "$wide" 0 "$top" $((width / 8)) "$high" white)"
  read -r c d <<<"$(columns_of "$ref" 0 "$top" $((refwidth / 8)) "$high" white)"
  echo "$what: the score's text from column $a (without --widescreen $c)"
  [ "$a" = "$c" ] || fail "$what: the score moved from the left edge"
  read -r a b <<<"$(columns_of "$wide" $((x + refwidth / 3)) "$top" $((refwidth / 3)) "$high" white)"
  read -r c d <<<"$(columns_of "$ref" $((refwidth / 3)) "$top" $((refwidth / 3)) "$high" white)"
  echo "$what: the level's text at columns $a..$b, the middle from $x (without --widescreen $c..$d)"
  [ "$((a - x))" = "$c" ] && [ "$((b - x))" = "$d" ] || fail "$what: the level is not where it was in the middle"
  read -r a b <<<"$(columns_of "$wide" $((width - refwidth / 5)) "$top" $((refwidth / 5)) $((s * 12 / 100)) white)"
  read -r c d <<<"$(columns_of "$ref" $((refwidth * 4 / 5)) "$top" $((refwidth / 5)) $((s * 12 / 100)) white)"
  echo "$what: the time's text ends $((width - b)) columns from the right edge (without --widescreen $((refwidth - d)))"
  [ "$((width - b))" = "$((refwidth - d))" ] || fail "$what: the time moved from the right edge"
  read -r a b <<<"$(columns_of "$wide" $((width - refwidth / 4)) $((s * 27 / 100)) $((refwidth / 4)) 1 green)"
  read -r c d <<<"$(columns_of "$ref" $((refwidth * 3 / 4)) $((s * 27 / 100)) $((refwidth / 4)) 1 green)"
  echo "$what: the life gauge's bar at $a..$b, $((width - b)) columns from the right edge (without: $((refwidth - d)))"
  [ "$((width - a))" = "$((refwidth - c))" ] && [ "$((width - b))" = "$((refwidth - d))" ] ||
    fail "$what: the life gauge moved from the right edge"
}

check_middle() { # what differing-pixels pixels-compared [exact]
  local allowed=$(($3 / 1000))
  [ "${4:-}" = exact ] && allowed=0
  echo "$1: $2 pixels of the middle differ from the picture without --widescreen (at most $allowed of $3)"
  [ "$2" -le "$allowed" ] || fail "$1: the middle is not the picture without --widescreen ($2 pixels differ)"
}

# ---- the desktop full screen, scaled: 853 x 480 to the whole screen ----
run_to scaled $OVER --desktop-fullscreen --widescreen
run_to scaled43 $OVER --desktop-fullscreen
[ "$(size_of "$SHOTS/scaled-$PLAY.png")" = 853x480 ] || fail "the scaled picture is not 853 x 480"
# 106 columns left of the middle 640, 107 right of it. The scene below the strip; the game-over screen whole,
# its panels over the middle as over the picture without the option.
check_middle "scaled play" "$(middle_differs "$SHOTS/scaled-$PLAY.png" 640x439+106+41 "$SHOTS/scaled43-$PLAY.png" \
  640x439+0+41)" $((640 * 439))
check_middle "scaled game over" "$(middle_differs "$SHOTS/scaled-$OVER.png" 640x480+106+0 "$SHOTS/scaled43-$OVER.png" \
  640x480+0+0 0)" $((640 * 480)) exact
sea_to_the_edges "$SHOTS/scaled-$PLAY.png" 300 180 853 "scaled picture"
strip_spans "$SHOTS/scaled-$PLAY.png" 38 853 "scaled picture"
hud_kept_in_place "$SHOTS/scaled-$PLAY.png" 853 106 "$SHOTS/scaled43-$PLAY.png" 640 100 "scaled picture"
# The screen shows it whole: the game-over picture scaled by one and a half, no bars (the sides of the game-over
# picture are black in the picture itself, so the screen is compared with it).
convert "$SHOTS/scaled-$OVER.png" -resize '1280x720!' "$WORK/scaled_up.png"
rmse=$( (compare -metric RMSE "$SHOTS/scaled-screen.png" "$WORK/scaled_up.png" null: 2>&1 || true) | sed 's/.*(\(.*\))/\1/')
echo "the screen against the scaled picture made 1280 x 720: RMSE $rmse"
python3 -c "import sys; sys.exit(0 if float('$rmse') < 0.04 else 1)" || fail "the screen is not the scaled picture, filled"

# The title (a replay of 160 steps that ends by itself): the logo and the blue band keep to the middle, black
# beside them.
{ echo "shoals-replay 1"; echo "seed 7"; for _ in $(seq 1 160); do echo frame; done; } >"$WORK/title.replay"
for run in title:--widescreen title43:; do
  start_game --desktop-fullscreen ${run#*:} --replay "$WORK/title.replay" --screenshot "150:$SHOTS/${run%%:*}.png"
  wait_exit 60
  [ "$EXIT_CODE" = 0 ] || fail "the ${run%%:*} run ended with $EXIT_CODE"
done
check_middle "scaled title" "$(middle_differs "$SHOTS/title.png" 640x480+106+0 "$SHOTS/title43.png" 640x480+0+0 0)" \
  $((640 * 480)) exact
for x in 0 747; do
  [ "$(region_detail "$SHOTS/title.png" "$x" 0 106 480)" = 0 ] &&
    [ "$(region_rgb "$SHOTS/title.png" "$x" 0 106 480)" = "0 0 0" ] || fail "the title is not black beside its middle"
done

# ---- sharp: the whole screen, the middle 960 x 720 (kept however slow the machine: --no-fallback) ----
run_to sharp $OVER --desktop-fullscreen --sharp --no-fallback --widescreen
run_to sharp43 $OVER --desktop-fullscreen --sharp --no-fallback
for step in $PLAY $OVER; do
  [ "$(size_of "$SHOTS/sharp-$step.png")" = 1280x720 ] || fail "the sharp picture of step $step is not 1280 x 720"
done
[ "$(size_of "$SHOTS/sharp43-$PLAY.png")" = 960x720 ] || fail "the sharp picture without --widescreen is not 960 x 720"
check_middle "sharp play" "$(middle_differs "$SHOTS/sharp-$PLAY.png" 960x658+160+62 "$SHOTS/sharp43-$PLAY.png" \
  960x658+0+62)" $((960 * 658))
check_middle "sharp game over" "$(middle_differs "$SHOTS/sharp-$OVER.png" 960x720+160+0 "$SHOTS/sharp43-$OVER.png" \
  960x720+0+0 0)" $((960 * 720)) exact
sea_to_the_edges "$SHOTS/sharp-$PLAY.png" 450 270 1280 "sharp picture"
strip_spans "$SHOTS/sharp-$PLAY.png" 57 1280 "sharp picture"
hud_kept_in_place "$SHOTS/sharp-$PLAY.png" 1280 160 "$SHOTS/sharp43-$PLAY.png" 960 150 "sharp picture"
differing=$(compare -metric AE "$SHOTS/sharp-screen.png" "$SHOTS/sharp-$OVER.png" null: 2>&1 || true)
echo "the screen against the sharp picture: $differing pixels differ"
[ "$differing" = 0 ] || fail "the screen does not show the sharp picture pixel for pixel"

# ---- a 16:9 window (854 x 480: 107 columns each side), and a window narrower than 4:3 ----
run_to window $PLAY --resize 854x480 --windowed --widescreen
run_to window43 $PLAY --resize 640x480 --windowed
[ "$(size_of "$SHOTS/window-$PLAY.png")" = 854x480 ] || fail "the window's picture is not 854 x 480"
[ "$(size_of "$SHOTS/window43-$PLAY.png")" = 640x480 ] || fail "the 4:3 window's picture is not 640 x 480"
check_middle "16:9 window" "$(middle_differs "$SHOTS/window-$PLAY.png" 640x439+107+41 "$SHOTS/window43-$PLAY.png" \
  640x439+0+41)" $((640 * 439))
sea_to_the_edges "$SHOTS/window-$PLAY.png" 300 180 854 "16:9 window"
strip_spans "$SHOTS/window-$PLAY.png" 38 854 "16:9 window"
hud_kept_in_place "$SHOTS/window-$PLAY.png" 854 107 "$SHOTS/window43-$PLAY.png" 640 100 "16:9 window"

# 480 x 640: the middle 480 x 360 (140 rows above and below it) is a 480 x 360 window's picture below the strip,
# which keeps to the top of the window.
run_to tall $PLAY --resize 480x640 --windowed --widescreen
run_to tall43 $PLAY --resize 480x360 --windowed
[ "$(size_of "$SHOTS/tall-$PLAY.png")" = 480x640 ] || fail "the narrow window's picture is not 480 x 640"
check_middle "3:4 window" "$(middle_differs "$SHOTS/tall-$PLAY.png" 480x319+0+181 "$SHOTS/tall43-$PLAY.png" \
  480x319+0+41)" $((480 * 319))
read -r r g b <<<"$(region_rgb "$SHOTS/tall-$PLAY.png" 2 38 470 1)"
[ "$g" -ge 120 ] && [ "$r" -le 60 ] || fail "the narrow window's strip is not at its top ($r $g $b)"
[ "$(count_pixels "$SHOTS/tall-$PLAY.png" 0 560 480 80 sea)" -ge $((480 * 80 / 2)) ] ||
  fail "no sea below the narrow window's middle"
pass
