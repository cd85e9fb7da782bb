#!/usr/bin/env bash
# --desktop-fullscreen --sharp on a 1280 x 720 screen: the game draws its picture at 960 x 720, the largest 4:3 area,
# and saves it at that size (--screenshot); the HUD sits at its design place times one and a half, its texts set at
# that size (as tall, and crisp where the scaled picture's are blurred), and the screen shows the picture pixel for
# pixel between black bars.
SCREEN_SIZE=1280x720
source "$(dirname "$0")/lib.sh"
FIXTURES=$(cd "$(dirname "$0")/fixtures" && pwd)
rm -f "$SHOTS"/*.png

end_game() {
  kill -TERM "$GAME_PID"
  wait_exit 30
  [ "$EXIT_CODE" = 0 ] || fail "the game did not end cleanly on SIGTERM ($EXIT_CODE)"
}

# The level label of the HUD: the rows that hold its text, its pixels lit, and how many of them are pure white.
label_text() { # file x y w h
  convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -depth 8 rgb:- | python3 -c '
import sys
width = int(sys.argv[1])
data = sys.stdin.buffer.read()
pixels = [data[i:i + 3] for i in range(0, len(data) - 2, 3)]
rows = [i // width for i, p in enumerate(pixels) if min(p) > 128]
lit = sum(1 for p in pixels if min(p) > 60)
white = sum(1 for p in pixels if min(p) >= 245)
print(max(rows) - min(rows) + 1, lit, white)
' "$4"
}

# Play at step 60 (the HUD shows level 1), sharp, then scaled as without --sharp.
start_game --desktop-fullscreen --sharp --smooth --no-fallback --replay "$FIXTURES/desktop_still.replay" \
  --screenshot "60:$SHOTS/sharp_play.png"
wait_file "$SHOTS/sharp_play.png" 120
[ "$(identify -format %wx%h "$SHOTS/sharp_play.png")" = 960x720 ] || fail "the sharp picture is not 960 x 720"
# The screen shows the picture pixel for pixel: the level label and the strip's green edge do not change during the
# level, so that part of the screen is the picture's once the screen has caught up.
convert "$SHOTS/sharp_play.png" -crop 300x62+300+0 +repage "$WORK/hud_picture.png"
for i in $(seq 1 40); do
  shot screen_play
  convert "$SHOTS/screen_play.png" -crop 300x62+460+0 +repage "$WORK/hud_screen.png"
  differing=$(compare -metric AE "$WORK/hud_screen.png" "$WORK/hud_picture.png" null: 2>&1 || true)
  [ "$differing" = 0 ] && break
  sleep 0.5
done
echo "pixels of the HUD's middle differing between the screen and the picture: $differing"
[ "$differing" = 0 ] || fail "the screen does not show the sharp picture pixel for pixel ($differing pixels differ)"
for x in 0 1120; do
  [ "$(region_detail "$SHOTS/screen_play.png" "$x" 0 160 720)" = 0 ] &&
    [ "$(region_rgb "$SHOTS/screen_play.png" "$x" 0 160 720)" = "0 0 0" ] || fail "the bar at x $x is not black"
done
end_game

start_game --desktop-fullscreen --replay "$FIXTURES/desktop_still.replay" --screenshot "60:$SHOTS/scaled_play.png"
wait_file "$SHOTS/scaled_play.png" 120
end_game
[ "$(identify -format %wx%h "$SHOTS/scaled_play.png")" = 640x480 ] || fail "the scaled picture is not 640 x 480"

# The strip's green edge, at y 36..40 of the design, lies at 54..60 of the sharp picture, across its whole width.
read -r r g b <<<"$(region_rgb "$SHOTS/sharp_play.png" 10 55 900 4)"
[ "$g" -ge 120 ] && [ "$r" -le 60 ] || fail "no green strip edge at its scaled place ($r $g $b)"
read -r r g b <<<"$(region_rgb "$SHOTS/sharp_play.png" 10 40 900 4)"
[ "$g" -lt 120 ] || fail "green above the strip's scaled edge ($r $g $b)"

# The level label "<Уровень 1>" at (270, 10) of the design: one and a half times as tall, and crisp (most of its
# strokes pure white, as a text set at its size is, where a picture scaled with filtering has almost none).
read -r small_rows small_lit small_white <<<"$(label_text "$SHOTS/scaled_play.png" 260 5 120 25)"
read -r rows lit white <<<"$(label_text "$SHOTS/sharp_play.png" 390 7 180 38)"
convert "$SHOTS/scaled_play.png" -filter Triangle -resize 960x720 "$SHOTS/scaled_up.png"
read -r up_rows up_lit up_white <<<"$(label_text "$SHOTS/scaled_up.png" 390 7 180 38)"
echo "label: $small_rows rows in the scaled picture, $rows sharp; white $white of $lit lit (scaled up: $up_white of $up_lit)"
python3 -c "import sys; sys.exit(0 if 1.3 <= $rows / $small_rows <= 1.7 else 1)" ||
  fail "the label is not one and a half times as tall ($rows rows against $small_rows)"
python3 -c "import sys; sys.exit(0 if $white >= 0.25 * $lit and $white >= 10 * max(1, $up_white) else 1)" ||
  fail "the label is not crisp ($white of $lit pixels white)"
pass
